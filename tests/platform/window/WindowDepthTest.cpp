// The window is opened without a depth buffer: the 3D scene is depth tested
// in a target of the renderer's own at every scene scale. A camera that only
// clears depth and draws nothing in the scene is left out, unless a later
// camera draws on that depth.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "OffscreenPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/DesktopLoop.h"

namespace {

using namespace PlatformTest;

// An unlit box on the view's axis, `z` ahead of the origin.
void AddBox(Engine::World& world, const char* name, glm::vec4 color, float z, glm::vec3 size, int layer = 0) {
    Engine::Material material(name, color);
    material.lit = false;
    Engine::GameObject& object = world.CreateObject(name);
    object.layer = layer;
    object.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, z));
    object.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveShape::Box(size),
                                              world.System<Engine::MaterialLibrary>().Add(std::move(material)));
}

// What the middle of the window shows when a near red box is made before a
// far blue one that would cover it, were depth not tested (both are drawn
// in the order they were made).
glm::ivec3 MiddleOfBoxesInLine(Engine::DesktopPlatform& platform, float sceneScale) {
    Engine::World world(1);
    Engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.tag = Engine::Camera::kMainCameraTag;
    eye.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    eye.AddComponent<Engine::Camera>().clearColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    AddBox(world, "Near", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), 0.0f, glm::vec3(1.0f));
    AddBox(world, "Far", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), 4.0f, glm::vec3(4.0f));
    platform.Attach(world);
    platform.Renderer().Settings().sceneScale = sceneScale;
    Engine::DesktopLoop loop(platform, world);
    EXPECT_TRUE(loop.RunFrame(1.0f / 60.0f));
    const Picture picture = Picture::Read(platform);
    platform.Detach(world);
    return picture.At(picture.width / 2, picture.height / 2);
}

TEST(WindowDepth, TheWindowHasNoDepthBufferYetTheSceneIsDepthTestedAtEveryScale) {
    const auto platform = OpenPlatform();
    ASSERT_TRUE(platform);
    GLint depth = -1;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth);
    EXPECT_EQ(depth, GL_NONE);
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(MiddleOfBoxesInLine(*platform, scale), glm::ivec3(255, 0, 0));
    }
    ExpectNoLeaks();
}

// A main camera draws a near red box; over it a camera that clears only
// depth and draws nothing, then (optionally) a camera that clears nothing
// and draws a far blue box filling the view: with the depth cleared, the
// blue box covers the red one.
struct CamerasOverTheScene {
    glm::ivec3 middle;
    int cameraPasses;
};

CamerasOverTheScene MiddleUnderLaterCameras(Engine::DesktopPlatform& platform, bool laterCameraDraws) {
    constexpr int kLaterLayer = 5;
    Engine::World world(1);
    const auto camera = [&](const char* name, Engine::CameraClearFlags clear, float depth, std::uint32_t mask) {
        Engine::GameObject& eye = world.CreateObject(name);
        eye.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -10.0f));
        Engine::Camera& c = eye.AddComponent<Engine::Camera>();
        c.clearFlags = clear;
        c.clearColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        c.depth = depth;
        c.cullingMask = mask;
        return &eye;
    };
    camera("Main Camera", Engine::CameraClearFlags::SolidColor, 0.0f, ~(1u << kLaterLayer))->tag =
        Engine::Camera::kMainCameraTag;
    camera("Depth Clearer", Engine::CameraClearFlags::DepthOnly, 1.0f, 0u);
    if (laterCameraDraws) camera("Later", Engine::CameraClearFlags::Nothing, 2.0f, 1u << kLaterLayer);
    AddBox(world, "Near", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), 0.0f, glm::vec3(1.0f));
    AddBox(world, "Far", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), 4.0f, glm::vec3(30.0f, 30.0f, 1.0f), kLaterLayer);
    platform.Attach(world);
    Engine::DesktopLoop loop(platform, world);
    EXPECT_TRUE(loop.RunFrame(1.0f / 60.0f));
    const Picture picture = Picture::Read(platform);
    const int passes = platform.Renderer().Stats().cameraPasses;
    platform.Detach(world);
    return {picture.At(picture.width / 2, picture.height / 2), passes};
}

TEST(WindowDepth, ACameraThatOnlyClearsDepthIsSkippedUnlessALaterCameraDrawsOnThatDepth) {
    const auto platform = OpenPlatform();
    ASSERT_TRUE(platform);
    const CamerasOverTheScene alone = MiddleUnderLaterCameras(*platform, false);
    EXPECT_EQ(alone.middle, glm::ivec3(255, 0, 0));
    EXPECT_EQ(alone.cameraPasses, 1);  // the depth clear would change nothing
    const CamerasOverTheScene under = MiddleUnderLaterCameras(*platform, true);
    EXPECT_EQ(under.middle, glm::ivec3(0, 0, 255));
    EXPECT_EQ(under.cameraPasses, 3);
    ExpectNoLeaks();
}

}  // namespace
