// One busy frame of the engine: 1000 live tweens, 200 routines, 100 rigid
// bodies moving through triggers, 50 spline followers, 20 navigation agents and
// 500 UI elements raycast once. Reports the time per frame and the heap
// allocations per steady frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routine/Routine.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Builds a BusyWorld once, steps it through a warm-up, then times further steps and divides the
// allocations made in them by the frame count. The load has to stay level for that average to mean
// anything, so the components and the routine here repeat endlessly: bodies circle, agents turn
// back, tickers wait again. Each step advances the world by the same fixed slice of game time,
// whatever the real time taken, and then does one UI raycast. The tick counter and the raycast hit
// list live in BusyWorld and are reused from frame to frame.
constexpr float kFrame = 1.0f / 60.0f;

struct Counter : Engine::Component {
    int triggers = 0;
    void OnTriggerEnter(Engine::Collider&) override { ++triggers; }
};

// Moves a kinematic body round a circle through the trigger boxes.
struct Orbit : Engine::Component {
    // Starting angle in radians, set per body; it grows by one radian per second of game time, so
    // a lap takes about 6.28 s.
    float angle = 0.0f;
    float radius = 5.0f;
    void Update() override {
        angle += GetWorld().GetTime().DeltaTime();
        // The default radius of 5 and the height of 0.5 match where AddBodies puts the gates, so
        // the path runs through their centres. Changing one without the other would leave the
        // triggers idle.
        GetTransform().SetPosition({radius * std::cos(angle), 0.5f, radius * std::sin(angle)});
    }
};

// Walks between two points, turning back on arrival.
struct Patrol : Engine::Component {
    glm::vec3 a{0.0f}, b{0.0f};
    bool toB = true;
    // Must be set before the first Update, which uses it unchecked.
    Engine::NavMeshAgent* agent = nullptr;
    void Update() override {
        // Arrival is a distance under 0.3 rather than zero, so an agent that stops slightly short
        // still turns round.
        if (agent->RemainingDistance() < 0.3f) {
            toB = !toB;
            agent->SetDestination(toB ? b : a);
        }
    }
};

// Never returns, so the number of live routines stays at 200. A wait of 0.05 s is about three
// frames of 1/60 s. The counter behind the pointer has to outlive the routine.
Engine::Routine Ticker(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await Engine::WaitForSeconds{0.05f};
    }
}

class BusyWorld {
public:
    BusyWorld() {
        world.GetLog().echo = false;
        // Comes before AddTweensAndRoutines, so that room for the 1000 tweens is made before the
        // first one is created.
        world.System<Engine::TweenManager>().SetCapacity(1000, 1000);
        AddTweensAndRoutines();
        AddBodies();
        AddFollowers();
        AddAgents();
        AddUi();
    }

    void Step() {
        world.Step(kFrame);
        world.System<Engine::EventSystem>().RaycastAll({540.0f, 960.0f}, hits);
    }

    Engine::World world{42};

private:
    void AddTweensAndRoutines() {
        auto& host = world.CreateObject("Tweens");
        auto& routineHost = host.AddComponent<Counter>();
        auto& tweens = world.System<Engine::TweenManager>();
        for (int i = 0; i < 1000; ++i) {
            auto& t = world.CreateObject("T", &host.GetTransform()).GetTransform();
            // Heights and durations vary with i so that the tweens do not all turn in the same
            // frame: i = 23 gives a height of 1 + 2 = 3 and a duration of 0.5 + 0.3 = 0.8 s. The
            // endless yoyo loop keeps all of them live during the measurement.
            tweens.Move(t, {0, 1.0f + i % 7, 0}, 0.5f + (i % 10) * 0.1f)
                .SetLoops(-1, Engine::LoopType::Yoyo)
                .SetEase(Engine::Ease::InOutQuad);
        }
        for (int i = 0; i < 200; ++i) world.GetRoutines().Start(routineHost, Ticker(&ticks));
    }

    void AddBodies() {
        for (int i = 0; i < 10; ++i) {
            auto& box = world.CreateObject("Gate");
            // Ten gates 0.628 radians apart go once round the circle (10 x 0.628 = 6.28).
            const float a = i * 0.628f;
            box.GetTransform().SetPosition({5 * std::cos(a), 0.5f, 5 * std::sin(a)});
            box.AddComponent<Engine::BoxCollider>().isTrigger = true;
            box.AddComponent<Counter>();
        }
        for (int i = 0; i < 100; ++i) {
            auto& o = world.CreateObject("Body");
            o.AddComponent<Engine::SphereCollider>().radius = 0.3f;
            o.AddComponent<Engine::Rigidbody>().isKinematic = true;
            // A hundred bodies 0.0628 radians apart fill the same circle, so body 10 starts at
            // gate 1 and gates are entered throughout the run instead of in bursts.
            o.AddComponent<Orbit>().angle = i * 0.0628f;
            o.AddComponent<Counter>();
        }
    }

    void AddFollowers() {
        auto& path = world.CreateObject("Path").AddComponent<Engine::SplineComputer>();
        std::vector<Engine::SplinePoint> points;
        for (int i = 0; i < 8; ++i) points.emplace_back(glm::vec3(i * 2.0f, 0.0f, (i % 2) * 1.5f));
        path.SetPoints(points);
        for (int i = 0; i < 50; ++i) {
            auto& f = world.CreateObject("Rider").AddComponent<Engine::SplineFollower>();
            f.spline = &path;
            f.followSpeed = 8.0f;
            f.wrapMode = Engine::SplineWrapMode::Loop;
            // Dividing by 50.0 keeps the fraction: rider 25 starts at 0.5, where an integer
            // division would start every rider at 0.
            f.Restart(i / 50.0);
        }
    }

    void AddAgents() {
        for (int i = 0; i < 20; ++i) {
            auto& o = world.CreateObject("Agent");
            auto& agent = o.AddComponent<Engine::NavMeshAgent>();
            agent.Warp({i * 1.0f, 0, -10});
            auto& patrol = o.AddComponent<Patrol>();
            patrol.agent = &agent;
            patrol.a = {i * 1.0f, 0, -10};
            // Each agent has its own lane at x = i, 20 units long. The first destination is b, in
            // step with toB starting as true.
            patrol.b = {i * 1.0f, 0, 10};
            agent.SetDestination(patrol.b);
        }
    }

    void AddUi() {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        for (int i = 0; i < 500; ++i) {
            auto& e = world.CreateObject("Element", &canvas.GetTransform());
            auto& rect = e.AddComponent<Engine::RectTransform>();
            rect.sizeDelta = {100.0f, 60.0f};
            // Ten columns by fifty rows; i / 10 is a whole-number division. Element 237 is in
            // column 7 and row 23, at (250, -45). Rows are 35 apart while sizeDelta is 60 high, so
            // neighbouring rows overlap and one point can hit several elements.
            rect.SetAnchoredPosition({(i % 10) * 100.0f - 450.0f, (i / 10) * 35.0f - 850.0f});
            e.AddComponent<Engine::Image>();
        }
        // Room for 64 hits up front, so the list need not grow during measured frames unless a
        // raycast finds more.
        hits.reserve(64);
    }

    int ticks = 0;
    std::vector<Engine::RaycastResult> hits;
};

void BM_BusyFrame(benchmark::State& state) {
    BusyWorld busy;
    for (int i = 0; i < 120; ++i) busy.Step();  // warm up: pools and lists reach their size
    // Read after the warm-up, so that building the world and filling its pools stay out of the
    // average.
    const auto before = TestSupport::AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        busy.Step();
        ++frames;
    }
    const auto allocations = TestSupport::AllocationCounter::Count() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
