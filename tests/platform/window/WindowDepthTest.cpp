// The window is opened without a depth buffer: the 3D scene is depth tested
// in a target of the renderer's own at every scene scale.
#include <gtest/gtest.h>

#include <memory>

#include "OffscreenPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/DesktopLoop.h"

namespace {

using namespace PlatformTest;

// What the middle of the window shows when a near red box is made before a
// far blue one that would cover it, were depth not tested (both are drawn
// in the order they were made).
glm::ivec3 MiddleOfBoxesInLine(Engine::DesktopPlatform& platform, float sceneScale) {
    Engine::World world(1);
    Engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.tag = Engine::Camera::kMainCameraTag;
    eye.GetTransform().localPosition = glm::vec3(0.0f, 0.0f, -10.0f);
    eye.AddComponent<Engine::Camera>().clearColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const auto box = [&](const char* name, glm::vec4 color, float z, float size) {
        Engine::Material material(name, color);
        material.lit = false;
        Engine::GameObject& object = world.CreateObject(name);
        object.GetTransform().localPosition = glm::vec3(0.0f, 0.0f, z);
        object.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveShape::Box(glm::vec3(size)),
                                                  world.System<Engine::MaterialLibrary>().Add(std::move(material)));
    };
    box("Near", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), 0.0f, 1.0f);
    box("Far", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), 4.0f, 4.0f);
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

}  // namespace
