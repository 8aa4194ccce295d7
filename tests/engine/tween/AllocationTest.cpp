// Counts heap allocations made by this test binary, to check that starting and
// finishing tweens in a steady frame does not touch the heap.
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestFixture.h"
#include "support/AllocationCounter.h"


namespace {

using Engine::Ease;
using Engine::LoopType;

// Runs the same load twice and measures the second run, so allocations that happen once and are
// then reused do not count.
TEST_F(TweenTest, SteadyFramesOfStartingAndEndingTweensDoNotAllocate) {
    // A day starts 200 x 4 single tweens and 20 nested ones, 820 in all, plus 20 sequences, which
    // stays below the 1000 and 100 set here. A heavier day needs larger numbers, or growth would
    // show as allocations.
    tweens.SetCapacity(1000, 100);
    std::vector<Engine::Transform*> boxes;
    for (int i = 0; i < 20; ++i) boxes.push_back(&world.CreateObject("b").GetTransform());
    int completed = 0;
    int shown = 0;
    glm::vec4 colour(1);
    auto day = [&] {
        for (int i = 0; i < 200; ++i) {
            Engine::Transform& t = *boxes[i % boxes.size()];
            // Each round kills the move started by the round before, so freed places are reused
            // within a single frame too.
            tweens.KillById("boxMove");
            tweens.LocalMove(t, {1, 2, 3}, 0.5f)
                .SetEase(Ease::OutBack)
                .SetDelay(0.25f)
                .SetId("boxMove")
                .OnComplete([&completed, &t] { completed += t.LocalPosition().x > 0; });
            tweens.PunchScale(t, glm::vec3(0.3f), 0.5f, 7, 1.0f).OnUpdate([&t] { t.Translate({0, 0.01f, 0}); });
            tweens.Value(0, 100, 0.5f, [&shown](int v) { shown = v; }).SetTarget(&t);
            tweens.To([&colour] { return colour; }, [&colour](glm::vec4 c) { colour = c; }, glm::vec4(0), 0.5f);
        }
        for (int i = 0; i < 20; ++i)
            tweens.CreateSequence()
                .Append(tweens.Scale(*boxes[i], glm::vec3(2), 0.25f))
                .AppendInterval(0.25f)
                .AppendCallback([&completed] { ++completed; })
                .SetLoops(2, LoopType::Yoyo);
        tweens.KillTarget(boxes[3], true);
        // Eight steps of 0.125 s make 1 s, just enough for the longest item: a sequence of 0.25 s
        // scale and 0.25 s pause, played twice. Longer tweens would remain active and break the
        // count of 0 below.
        for (int frame = 0; frame < 8; ++frame) world.Step(0.125f);
    };
    day();  // the first day interns the ids and sizes the sequences' lists
    ASSERT_EQ(tweens.ActiveCount(), 0);
    const auto before = TestSupport::AllocationCounter::Count();
    day();
    EXPECT_EQ(TestSupport::AllocationCounter::Count() - before, 0u);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Shows that the tweens really ran to their end, as a day that did nothing would not allocate
    // either.
    EXPECT_EQ(shown, 100);
    EXPECT_GT(completed, 0);
    EXPECT_TRUE(world.GetLog().Captured().empty());
}

}  // namespace
