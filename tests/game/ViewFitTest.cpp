// The camera fit for groups of points, each held inside its own window of
// the view: every point lands in its window, and the tighter group decides
// how far back the camera stands.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "Util/ViewFit.h"

namespace Tovara {
namespace {

constexpr float kFieldOfView = 60.0f;
constexpr float kAspect = 16.0f / 9.0f;

// Where `point` lands in the viewport of a camera at `position` turned by `rotation`.
glm::vec2 Viewport(glm::vec3 point, glm::vec3 position, const glm::quat& rotation) {
    const glm::vec3 local = glm::inverse(rotation) * (point - position);
    const float tanHalf = std::tan(glm::radians(kFieldOfView) * 0.5f);
    return glm::vec2(local.x / local.z / (tanHalf * kAspect), local.y / local.z / tanHalf) * 0.5f + 0.5f;
}

struct Box {
    glm::vec2 min{1e9f}, max{-1e9f};
};

Box Seen(const std::vector<glm::vec3>& points, glm::vec3 position, const glm::quat& rotation) {
    Box box;
    for (const glm::vec3& p : points) {
        box.min = glm::min(box.min, Viewport(p, position, rotation));
        box.max = glm::max(box.max, Viewport(p, position, rotation));
    }
    return box;
}

TEST(ViewFitTest, EachGroupLandsInItsOwnWindowAndTheTighterOneDecides) {
    // Looking down at a floor, with a sign standing up behind it.
    const glm::quat rotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
    const std::vector<glm::vec3> floor{{-3, 0, 0}, {3, 0, 0}, {-3, 0, 10}, {3, 0, 10}};
    const std::vector<glm::vec3> sign{{-1, 4, 12}, {1, 4, 12}, {-1, 5, 12}, {1, 5, 12}};
    const ViewFit::Window below{{0.0f, 0.0f}, {1.0f, 0.7f}, {0.5f, 0.0f}};
    const ViewFit::Window signRoom{{0.0f, 0.0f}, {1.0f, 0.9f}};

    const glm::vec3 alone = ViewFit::Position(floor, rotation, kFieldOfView, kAspect, below);
    const std::array<ViewFit::Group, 2> groups{ViewFit::Group{floor, below}, ViewFit::Group{sign, signRoom}};
    const glm::vec3 both = ViewFit::Position(groups, rotation, kFieldOfView, kAspect);

    // Alone, the floor fills its window's height; the sign rises past the top.
    const Box floorAlone = Seen(floor, alone, rotation);
    EXPECT_NEAR(floorAlone.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(floorAlone.max.y, 0.7f, 1e-4f);
    EXPECT_GT(Seen(sign, alone, rotation).max.y, 0.9f);

    // Together the sign touches its own window's top and the floor keeps to its own.
    const Box floorSeen = Seen(floor, both, rotation), signSeen = Seen(sign, both, rotation);
    EXPECT_NEAR(signSeen.max.y, 0.9f, 1e-4f);
    EXPECT_GE(floorSeen.min.y, -1e-4f);
    EXPECT_LE(floorSeen.max.y, 0.7f + 1e-4f);
    EXPECT_GE(floorSeen.min.x, -1e-4f);
    EXPECT_LE(floorSeen.max.x, 1.0f + 1e-4f);
    EXPECT_NEAR(floorSeen.min.y, 0.0f, 1e-4f) << "the floor still sits at the bottom";
}

TEST(ViewFitTest, WindowsThatDoNotOverlapGiveTheOrigin) {
    const glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const std::vector<glm::vec3> a{{0, 0, 5}}, b{{1, 1, 5}};
    const std::array<ViewFit::Group, 2> groups{ViewFit::Group{a, {{0.0f, 0.0f}, {0.4f, 1.0f}}},
                                               ViewFit::Group{b, {{0.6f, 0.0f}, {1.0f, 1.0f}}}};
    EXPECT_EQ(ViewFit::Position(groups, rotation, kFieldOfView, kAspect), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Tovara
