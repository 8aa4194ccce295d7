/*
 * Checks a World frame by frame: the order of component callbacks, activation through parents,
 * transform composition, the two clocks, and seeded random numbers. Probes append their callbacks
 * to the shared calls list, which the fixture empties before each of its tests, and the tests
 * compare that list or plain counters with what they expect. The time step is passed by hand, so
 * nothing depends on how fast the tests run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

// Shared by all probes, so the order between different components is kept and not just each one's
// own.
std::vector<std::string> calls;

struct Probe : Engine::Component {
    explicit Probe(std::string n) : label(std::move(n)) {}
    std::string label;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Engine::World world;
};

TEST_F(WorldTest, CallbacksRunInTheDocumentedOrder) {
    auto& a = world.CreateObject("a");
    a.AddComponent<Probe>("a");
    auto& b = world.CreateObject("b");
    b.AddComponent<Probe>("b");
    world.Step(0.1f);
    // Awake and OnEnable run object by object, whereas Start, Update and LateUpdate each pass over
    // all components before the next begins.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                               "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    calls.clear();
    world.Destroy(a);
    EXPECT_TRUE(calls.empty());  // deferred to the end of the frame
    world.Step(0.1f);
    // Only the end of the list matters: the destroy comes after b's LateUpdate of the same Step.
    EXPECT_EQ(calls.back(), "a.OnDestroy");
    EXPECT_EQ(world.Find("a"), nullptr);
}

TEST_F(WorldTest, ActivationFollowsTheHierarchyAndAwakeWaitsForFirstActivation) {
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent.GetTransform());
    parent.SetActive(false);
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    calls.clear();
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);  // the child stays inactive itself
    // The one entry is from switching the child off; toggling the parent adds nothing, as the
    // child's own flag keeps it inactive.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 0u);
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 1u);
}

TEST_F(WorldTest, TransformsComposeThroughParents) {
    auto& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({1, 2, 3});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(child.GetTransform().Position().x, 3.0f);
    // Keeping the world pose turns the world values into local ones: x = 1 + 2 * 1 = 3, and scale
    // 2.
    child.GetTransform().SetParent(nullptr, true);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(world.Roots().size(), 2u);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    // This time the local values stay, so x = 3 is scaled by the parent once more and gives 7.
    EXPECT_FLOAT_EQ(child.GetTransform().Position().x, 1.0f + 3.0f * 2.0f);
    EXPECT_EQ(parent.GetTransform().Find("child"), &child.GetTransform());
    EXPECT_EQ(child.GetComponentInParent<Probe>(), nullptr);
}

TEST_F(WorldTest, GameTimeIsScaledAndRealTimeIsNot) {
    world.GetTime().timeScale = 0.5f;
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_NEAR(world.GetTime().Time(), 0.1, 1e-6);
    EXPECT_NEAR(world.GetTime().RealtimeSinceStartup(), 0.2, 1e-6);
    EXPECT_EQ(world.GetTime().FrameCount(), 2);
}

TEST(Random, SameSeedSameSequenceAndRangesHonourTheirBounds) {
    Engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        const float f = a.Range(-1.0f, 1.0f);
        // The result is not needed, but b must draw as often as a to stay in step.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range gives its lower bound. Only a makes this call, and the generators made below
    // must agree all the same.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.GetSeed(), 42u);
    auto g1 = a.NewGeneralRandom();
    auto g2 = b.NewGeneralRandom();
    EXPECT_EQ(g1.Next(1000000), g2.Next(1000000));
}

}  // namespace

namespace {
TEST(TransformLookAt, PointsForwardAtTheTargetEvenAlongTheUpAxis) {
    Engine::World world;
    auto& t = world.CreateObject("sun").GetTransform();
    t.SetPosition({0, 10, 0});
    // Straight down, straight up, and sideways. For the first two the view direction is parallel
    // to the up axis, so their cross product is zero and cannot supply a right vector.
    for (glm::vec3 target : {glm::vec3(0, 0, 0), glm::vec3(0, 20, 0), glm::vec3(5, 10, 0)}) {
        t.LookAt(target);
        const glm::vec3 expected = glm::normalize(target - t.Position());
        EXPECT_NEAR(glm::dot(t.Forward(), expected), 1.0f, 1e-4f);
    }
}
}  // namespace

namespace {

// Has a LateUpdate but no Update of its own; switches a partner on or off
// from its LateUpdate when told to.
struct LateOnly : Engine::Component {
    int lateUpdates = 0;
    // Works once: LateUpdate clears it after the switch, so the partner is not flipped back in the
    // next frame.
    Engine::Component* toggle = nullptr;
    void LateUpdate() override {
        ++lateUpdates;
        if (toggle) toggle->SetEnabled(!toggle->Enabled());
        toggle = nullptr;
    }
};

struct Counter : Engine::Component {
    int starts = 0, updates = 0;
    bool disableInUpdate = false;
    void Start() override { ++starts; }
    void Update() override {
        ++updates;
        // Leaves the update loop while that loop is visiting this component; the flag is cleared
        // afterwards so that enabling it again does not switch it straight off.
        if (disableInUpdate) SetEnabled(false);
        disableInUpdate = false;
    }
};

TEST_F(WorldTest, FrameLoopsKeepVisitingComponentsThatLeaveAndComeBack) {
    auto& object = world.CreateObject("o");
    auto& late = object.AddComponent<LateOnly>();
    auto& counter = world.CreateObject("c").AddComponent<Counter>();
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(late.lateUpdates, 2);  // skipped by the Update loop, still in the LateUpdate loop
    EXPECT_EQ(counter.updates, 2);

    counter.disableInUpdate = true;
    world.Step(0.1f);  // disables itself in its own Update
    world.Step(0.1f);
    EXPECT_EQ(counter.updates, 3);

    late.toggle = &counter;  // enabled again in a LateUpdate: no callbacks until the next frame
    world.Step(0.1f);
    EXPECT_EQ(counter.updates, 3);
    world.Step(0.1f);
    EXPECT_EQ(counter.updates, 4);
    EXPECT_EQ(counter.starts, 1);
    EXPECT_EQ(late.lateUpdates, 6);
}

TEST_F(WorldTest, CachedWorldValuesFollowDirectWritesToAParent) {
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent.GetTransform());
    Engine::Transform& p = parent.GetTransform();
    Engine::Transform& c = child.GetTransform();
    c.SetLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(c.Position().x, 1.0f);  // fills the caches
    EXPECT_FLOAT_EQ(c.LossyScale().x, 1.0f);

    // A quarter turn about Y takes +Z to +X and +X to -Z, so the child's offset (1, 0, 0), scaled
    // by 3, ends at (0, 0, -3).
    p.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    p.SetLocalScale(glm::vec3(3.0f));
    const glm::vec3 forward = c.Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);  // the parent's turn reaches the child's rotation
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c.LossyScale().y, 3.0f);
    EXPECT_NEAR(c.Position().z, -3.0f, 1e-5f);
    const glm::vec3 back = c.InverseTransformPoint(c.Position());
    EXPECT_NEAR(glm::length(back), 0.0f, 1e-5f);  // the cached inverse was renewed with the matrix
}

}  // namespace
