/*
 * Checks the camera's conversions between world, viewport and screen against each other, against
 * its matrices and against values worked out by hand, then how the main camera is chosen and
 * layers are masked. MakeCamera turns a Pose into a camera in the fixture's world, and the tables
 * of poses and points are combined so that perspective and orthographic cameras face the same
 * checks. The z of a screen point is the depth along the camera's forward axis, which is what lets
 * a screen point be turned back into a world point. Cameras made in a loop stay in the world
 * together, so tests use the returned reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

using Engine::Camera;

// lookAt is a point in the world, not a direction. The label names the object and, in the looping
// tests, marks the failing pose.
struct Pose {
    const char* label;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 lookAt;
};

class CameraTest : public ::testing::Test {
protected:
    Camera& MakeCamera(const Pose& pose) {
        auto& object = world.CreateObject(pose.label);
        auto& camera = object.AddComponent<Camera>();
        camera.orthographic = pose.orthographic;
        // The position comes first because LookAt aims from where the object stands; in the other
        // order the camera would face the wrong way after the move.
        object.GetTransform().SetLocalPosition(pose.position);
        object.GetTransform().LookAt(pose.lookAt);
        return camera;
    }

    Engine::World world;
};

const std::vector<Pose> kPoses = {
    {"straight ahead", false, {0, 0, -10}, {0, 0, 1}},
    {"above and behind", false, {0, 25, -15}, {0, 0, 0}},
    {"from the side", false, {12, 3, 4}, {-2, 1, 7}},
    {"orthographic tilted", true, {3, 10, -10}, {0, 0, 0}},
};

// Each point has to lie between the near and far planes of each pose, as the tests assert that
// depth.
const std::vector<glm::vec3> kPoints = {{0, 0, 0}, {1.5f, 0.5f, 2}, {-3, 1, 4}, {2, -1, -1}, {0.25f, 2, 0.5f}};

TEST_F(CameraTest, ScreenPointRayPassesThroughTheProjectedWorldPoint) {
    for (const Pose& pose : kPoses) {
        Camera& camera = MakeCamera(pose);
        for (const glm::vec3& p : kPoints) {
            SCOPED_TRACE(pose.label);
            const glm::vec3 screen = camera.WorldToScreenPoint(p);
            // A ray starts on the near plane and runs forward, so it could not reach a point
            // closer than that.
            ASSERT_GT(screen.z, camera.nearClipPlane);
            const Engine::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            const glm::vec3 toPoint = p - ray.origin;
            EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);
            // As the direction has unit length, the length of this cross product is the distance
            // from the point to the ray's line. It cannot tell front from back, which is why the
            // dot product is checked as well.
            EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f, 1e-3f);
            const glm::vec3 back = camera.ScreenToWorldPoint(screen);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
        }
    }
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
    const float aspect = Camera::AspectOf(world.GetScreen());
    for (const Pose& pose : kPoses) {
        Camera& camera = MakeCamera(pose);
        const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
        for (const glm::vec3& p : kPoints) {
            SCOPED_TRACE(pose.label);
            const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            const glm::vec3 viewport = camera.WorldToViewportPoint(p, aspect);
            // Normalised coordinates run from -1 to 1 and viewport coordinates from 0 to 1, so an
            // x of 0 becomes 0.5, the middle.
            EXPECT_NEAR(0.5f * (ndc.x + 1.0f), viewport.x, 1e-4f);
            EXPECT_NEAR(0.5f * (ndc.y + 1.0f), viewport.y, 1e-4f);
            EXPECT_GT(ndc.z, -1.0f);
            EXPECT_LT(ndc.z, 1.0f);
        }
        // The clip planes map to the ends of the depth range.
        const glm::vec3 forward = camera.GetTransform().Forward();
        const glm::vec3 position = camera.GetTransform().Position();
        for (auto [distance, expected] : {std::pair{camera.nearClipPlane, -1.0f}, {camera.farClipPlane, 1.0f}}) {
            const glm::vec4 clip = viewProjection * glm::vec4(position + forward * distance, 1.0f);
            EXPECT_NEAR(clip.z / clip.w, expected, 1e-3f);
        }
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheCameraAxes) {
    // Looking along +Z from the origin makes the camera's axes those of the world, so +X must go
    // right and +Y up on the screen, with y counted from the bottom.
    Camera& camera = MakeCamera({"identity", false, {0, 0, 0}, {0, 0, 1}});
    const Engine::Screen& screen = world.GetScreen();
    const glm::vec2 centre(screen.width / 2.0f, screen.height / 2.0f);

    const glm::vec3 ahead = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, centre.x, 1e-3f);
    EXPECT_NEAR(ahead.y, centre.y, 1e-3f);
    EXPECT_FLOAT_EQ(ahead.z, 10.0f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, centre.x);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, centre.y);

    // Half the vertical field of view reaches the top edge.
    const float top = 10.0f * std::tan(glm::radians(camera.fieldOfView / 2.0f));
    // At depth 10 the view reaches 10 * tan(half the angle) upwards; an angle of 60 degrees would
    // give about 5.77.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 10}).y, static_cast<float>(screen.height), 1e-2f);
    const float right = top * Camera::AspectOf(screen);
    EXPECT_NEAR(camera.WorldToScreenPoint({right, 0, 10}).x, static_cast<float>(screen.width), 1e-2f);

    camera.orthographic = true;
    EXPECT_NEAR(camera.WorldToScreenPoint({0, camera.orthographicSize, 3}).y, static_cast<float>(screen.height), 1e-2f);
    // A hundred times the depth must give the same height on screen, since an orthographic view
    // does not shrink with distance.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, camera.orthographicSize, 300}).y, static_cast<float>(screen.height),
                1e-2f);
}

TEST_F(CameraTest, LookingAtAPointPutsItInTheMiddleOfTheScreen) {
    Camera& camera = MakeCamera({"game", false, {0, 10, -10}, {0, 0, 0}});
    // The size changes after the camera was made, so the conversion has to use the screen as it is
    // when called.
    world.GetScreen() = {800, 600, 96.0f};
    const glm::vec3 screen = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(screen.x, 400.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 300.0f, 1e-3f);
    EXPECT_NEAR(screen.z, std::sqrt(200.0f), 1e-4f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.label);
        Camera& camera = MakeCamera(pose);
        const Engine::Transform& t = camera.GetTransform();
        for (glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(200, 1500)}) {
            const Engine::Ray ray = camera.ScreenPointToRay(pixel);
            // Measured along forward, not as a plain distance: the origin for a pixel off the
            // centre is farther from the camera than the near plane's depth, yet still on that
            // plane.
            EXPECT_NEAR(glm::dot(ray.origin - t.Position(), t.Forward()), camera.nearClipPlane, 1e-4f);
            EXPECT_GT(glm::dot(ray.direction, t.Forward()), 0.0f);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheDeepest) {
    EXPECT_EQ(Camera::Main(world), nullptr);

    Camera& low = MakeCamera({"low", false, {0, 0, 0}, {0, 0, 1}});
    Camera& high = MakeCamera({"high", false, {0, 0, 0}, {0, 0, 1}});
    low.depth = -1.0f;
    high.depth = 5.0f;
    EXPECT_EQ(Camera::Main(world), &high);

    // A tag outranks depth, and between two tagged cameras the one made first wins.
    Camera& tagged = MakeCamera({"tagged", false, {0, 0, 0}, {0, 0, 1}});
    Camera& taggedLater = MakeCamera({"tagged later", false, {0, 0, 0}, {0, 0, 1}});
    tagged.GetGameObject().tag = Camera::kMainCameraTag;
    taggedLater.GetGameObject().tag = Camera::kMainCameraTag;
    EXPECT_EQ(Camera::Main(world), &tagged);

    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &taggedLater);
    // A camera drops out when its component is disabled or its object is inactive. With both
    // tagged ones gone, depth decides again and 5 beats -1.
    taggedLater.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), &high);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), &tagged);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera& camera = MakeCamera({"ui", false, {0, 0, 0}, {0, 0, 1}});
    camera.cullingMask = 1u << 5;
    EXPECT_TRUE(camera.DrawsLayer(5));
    EXPECT_FALSE(camera.DrawsLayer(0));
    // Layer 40 would need a shift beyond 32 bits; it must simply count as not drawn.
    EXPECT_FALSE(camera.DrawsLayer(40));
}

}  // namespace
