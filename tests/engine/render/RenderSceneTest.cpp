/*
 * Checks the lists of active drawables that RenderScene keeps and the point in the frame where a
 * renderer is called. The registry tests are written once and run for each drawable type, with
 * ListOf picking the matching list. The frame test pairs a component that writes text in
 * LateUpdate with a renderer that records what it sees, so the recorded text shows which ran
 * first. The rest covers camera order, the main light and text alpha.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text3D.h"

namespace {

using Engine::RenderScene;

// Each kind of drawable and the RenderScene list that holds it.
template <class T>
const std::vector<T*>& ListOf(RenderScene& scene);
// The general template has no body, so a type added to Drawables also needs a specialization here,
// or the tests will not link.
template <>
const std::vector<Engine::Camera*>& ListOf(RenderScene& scene) { return scene.Cameras(); }
template <>
const std::vector<Engine::MeshRenderer*>& ListOf(RenderScene& scene) { return scene.MeshRenderers(); }
template <>
const std::vector<Engine::ParticleSystem*>& ListOf(RenderScene& scene) { return scene.ParticleSystems(); }
template <>
const std::vector<Engine::Text3D*>& ListOf(RenderScene& scene) { return scene.Texts(); }
template <>
const std::vector<Engine::Light*>& ListOf(RenderScene& scene) { return scene.Lights(); }

template <class T>
class RegistryTest : public ::testing::Test {
protected:
    // Returns the scene's own list, not a copy, so each call shows the current members.
    const std::vector<T*>& List() { return ListOf<T>(world.System<RenderScene>()); }
    Engine::World world;
};

using Drawables =
    ::testing::Types<Engine::Camera, Engine::MeshRenderer, Engine::ParticleSystem, Engine::Text3D, Engine::Light>;
TYPED_TEST_SUITE(RegistryTest, Drawables);

TYPED_TEST(RegistryTest, HoldsExactlyTheActiveEnabledMembersInEnableOrder) {
    // The base class depends on the type parameter, so its members have to be reached through
    // this, and member templates called on its objects need the template keyword.
    Engine::World& world = this->world;
    auto& a = world.CreateObject("a").template AddComponent<TypeParam>();
    auto& b = world.CreateObject("b").template AddComponent<TypeParam>();
    auto& parent = world.CreateObject("parent");
    // This member sits below parent, so switching parent off must remove it although its own
    // object is never touched.
    auto& c = world.CreateObject("c", &parent.GetTransform()).template AddComponent<TypeParam>();
    using List = std::vector<TypeParam*>;
    EXPECT_EQ(this->List(), (List{&a, &b, &c}));

    b.GetGameObject().SetActive(false);
    EXPECT_EQ(this->List(), (List{&a, &c}));
    parent.SetActive(false);
    EXPECT_EQ(this->List(), (List{&a}));
    // The order of these two calls matters: b rejoins before c, which happens to restore the first
    // order.
    b.GetGameObject().SetActive(true);  // rejoins at the end
    parent.SetActive(true);
    EXPECT_EQ(this->List(), (List{&a, &b, &c}));

    // Disabling the component acts like deactivating its object: a leaves, and comes back behind b
    // and c.
    a.SetEnabled(false);
    EXPECT_EQ(this->List(), (List{&b, &c}));
    a.SetEnabled(true);
    EXPECT_EQ(this->List(), (List{&b, &c, &a}));

    world.Destroy(b.GetGameObject());
    // The list is looked at only after a full frame, by which time the destroyed object must be
    // gone.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(this->List(), (List{&c, &a}));
}

TYPED_TEST(RegistryTest, AMemberCreatedInactiveJoinsOnActivation) {
    Engine::World& world = this->world;
    auto& object = world.CreateObject("later");
    object.SetActive(false);
    auto& member = object.template AddComponent<TypeParam>();
    EXPECT_TRUE(this->List().empty());
    object.SetActive(true);
    EXPECT_EQ(this->List(), (std::vector<TypeParam*>{&member}));
}

// Reads the text while rendering, so lastText holds what a real renderer would have drawn in that
// frame.
struct CountingRenderer : Engine::Renderer {
    void Render(Engine::World& world) override {
        ++frames;
        const auto& texts = world.System<RenderScene>().Texts();
        lastText = texts.empty() ? "" : texts.front()->text;
    }
    int frames = 0;
    std::string lastText;
};

// Writes its text late in the frame, so a renderer that sees it ran after LateUpdate.
struct LateWriter : Engine::Component {
    // Needs a Text3D on the same object, which the test adds first.
    void LateUpdate() override { GetComponent<Engine::Text3D>()->text = "frame " + std::to_string(++frame); }
    int frame = 0;
};

TEST(RenderSceneTest, AnAttachedRendererDrawsOnceAtTheEndOfEveryFrame) {
    Engine::World world;
    auto& label = world.CreateObject("label");
    label.AddComponent<Engine::Text3D>("start");
    label.AddComponent<LateWriter>();
    auto& scene = world.System<RenderScene>();

    // LateWriter runs in this frame too, which is why two drawn frames end at "frame 3".
    world.Step(1.0f / 60.0f);  // headless: nothing attached, nothing drawn
    CountingRenderer renderer;
    scene.SetRenderer(&renderer);
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.frames, 2);
    EXPECT_EQ(renderer.lastText, "frame 3");

    // Clearing the renderer also keeps the scene from holding a pointer to a local that is
    // destroyed before the world.
    scene.SetRenderer(nullptr);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.frames, 2);
}

TEST(RenderSceneTest, CamerasDrawByDepthAndTheFirstLightIsTheMainOne) {
    Engine::World world;
    auto& scene = world.System<RenderScene>();
    auto& front = world.CreateObject("ui").AddComponent<Engine::Camera>();
    auto& back = world.CreateObject("game").AddComponent<Engine::Camera>();
    auto& same = world.CreateObject("same depth").AddComponent<Engine::Camera>();
    front.depth = 1.0f;
    back.depth = -1.0f;
    same.depth = 1.0f;
    // The depths -1, 1, 1 put back first, and the two equal ones keep the order in which they were
    // enabled, so the sort has to be stable.
    EXPECT_EQ(scene.CamerasInDrawOrder(), (std::vector<Engine::Camera*>{&back, &front, &same}));
    // Sorting for drawing leaves the registry's own order alone.
    EXPECT_EQ(scene.Cameras(), (std::vector<Engine::Camera*>{&front, &back, &same}));

    EXPECT_EQ(scene.MainLight(), nullptr);
    auto& sunObject = world.CreateObject("sun");
    auto& sun = sunObject.AddComponent<Engine::Light>();
    world.CreateObject("fill").AddComponent<Engine::Light>();
    EXPECT_EQ(scene.MainLight(), &sun);
    // The light points along the normalized (0, -1, 1), so y and z are minus and plus the root of
    // one half, about 0.707.
    sunObject.GetTransform().LookAt({0, -1, 1});
    const glm::vec3 down = sun.Direction();
    EXPECT_NEAR(down.y, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(down.z, std::sqrt(0.5f), 1e-5f);
}

TEST(RenderSceneTest, TextAlphaIsTheColourAlpha) {
    Engine::World world;
    auto& text = world.CreateObject("floating").AddComponent<Engine::Text3D>("+$25");
    text.color = {0, 1, 0, 1};
    text.SetAlpha(0.25f);
    // Alpha has no storage of its own; setting it changes the fourth colour component and leaves
    // the other three.
    EXPECT_EQ(text.color, glm::vec4(0, 1, 0, 0.25f));
    EXPECT_FLOAT_EQ(text.Alpha(), 0.25f);
}

}  // namespace
