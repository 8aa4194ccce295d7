// The game camera frames every restaurant at every window shape from a tall
// phone (9:21) to a wide screen (16:9): the belt, the seats with their order
// cards, the dishwasher and the player lie inside the view below the HUD's
// top bar, the belt and seats fill a good share of it, and the view's bottom
// edge still looks onto the floor, not onto the sky past its edge.
#include <gtest/gtest.h>

#ifdef TOVARA_HAS_WINDOW
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "Gameplay/Customer/SitPoint.h"
#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Gameplay/Player/PlayerController.h"
#include "Managers/CameraManager.h"
#include "Managers/CustomerManager.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UIManager.h"
#include "UI/UIs/InGameUI.h"
#include "Data/Level.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineComputer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ReturningPlayer.h"
#include "support/TemporaryFolder.h"

namespace {

using namespace Tovara;

struct Shape {
    int width, height;
};

// A 9:21 phone, two tall phones, 9:16 at two sizes, a tablet and a laptop.
const Shape kShapes[] = {{360, 840}, {390, 844}, {360, 800}, {540, 960}, {1080, 1920}, {768, 1024}, {1280, 720}};

// Extents in viewport units (0..1 across and up the view).
struct Extent {
    glm::vec2 min{1e9f}, max{-1e9f};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec2 Size() const { return max - min; }
};

class CameraFraming : public ::testing::Test {
protected:
    void SetUp() override {
        game = &WindowTest::BuildForReturningPlayer(world, folder.Path());
        world.Step(1.0f / 60.0f);
    }

    void ShowRestaurant(int levelId) {
        game->LevelManager().PlaySpecificLevel(levelId);
        EventManager::OnGameStateChanged.Raise(GameState::Menu);
        world.Step(1.0f / 60.0f);
    }

    void Resize(const Shape& shape) {
        world.GetScreen().width = shape.width;
        world.GetScreen().height = shape.height;
        for (int frame = 0; frame < 3; ++frame) world.Step(1.0f / 60.0f);
    }

    glm::vec2 InView(const glm::vec3& point) { return glm::vec2(Camera().WorldToViewportPoint(point, Aspect()));
    }
    const Engine::Camera& Camera() { return *game->CameraManager().gameCamera; }
    float Aspect() { return Engine::Camera::AspectOf(world.GetScreen()); }

    // The bottom of the HUD's top bar, in viewport units.
    float HudBottom() {
        const auto& bar = *game->UIManager().inGameUI->topContainer->GetComponent<Engine::RectTransform>();
        return 1.0f - bar.sizeDelta.y * game->UIManager().canvas->ScaleFactor() / world.GetScreen().height;
    }

    // The belt's rails along the serving path, and the seats: stools and cards.
    Extent BeltAndSeats() {
        Extent extent;
        for (const Engine::SplinePoint& p : game->LevelManager().CurrentSpline()->GetPoints())
            for (const float side : {-0.7f, 0.7f}) extent.Add(InView(p.position + glm::vec3(side, 0.0f, 0.0f)));
        for (SitPoint* seat : game->CustomerManager().SitPoints()) {
            extent.Add(InView(seat->GetTransform().Position()));
            std::array<glm::vec3, 4> corners;
            seat->displayCanvas->GetRectTransform().GetWorldCorners(corners);
            for (const glm::vec3& corner : corners) extent.Add(InView(corner));
        }
        return extent;
    }

    Extent DishwasherAndPlayer() {
        Extent extent;
        for (const Engine::Component* c : std::initializer_list<const Engine::Component*>{
                 game->LevelManager().CurrentDishwasher(), game->LevelManager().CurrentPlayer()}) {
            std::vector<Engine::MeshRenderer*> renderers;
            c->GetGameObject().GetComponentsInChildren(renderers);
            for (const Engine::MeshRenderer* r : renderers) extent.Add(InView(r->GetTransform().Position()));
        }
        return extent;
    }

    // The eight corners of every renderer's mesh under `object`, in view.
    Extent RenderedBox(const Engine::GameObject& object) {
        Extent extent;
        std::vector<Engine::MeshRenderer*> renderers;
        object.GetComponentsInChildren(renderers);
        for (const Engine::MeshRenderer* r : renderers) {
            const glm::vec3 lo = r->GetMesh()->BoundsMin(), hi = r->GetMesh()->BoundsMax();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 local(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
                extent.Add(InView(glm::vec3(r->GetTransform().LocalToWorld() * glm::vec4(local, 1.0f))));
            }
        }
        return extent;
    }

    // A screen-space element's rectangle in viewport units, grown by `scale` about its centre.
    Extent OnScreen(Engine::RectTransform& element, float scale) {
        const Engine::Rect rect = element.ScreenRect();
        const glm::vec2 screen(world.GetScreen().width, world.GetScreen().height);
        const glm::vec2 half = rect.size * 0.5f * scale;
        Extent extent;
        extent.Add((rect.Center() - half) / screen);
        extent.Add((rect.Center() + half) / screen);
        return extent;
    }

    // Whether the ray through viewport point (x, 0) lands on the restaurant's floor.
    bool BottomLooksOntoTheFloor(float x) {
        const Engine::Ray ray = Camera().ViewportPointToRay({x, 0.0f}, Aspect());
        if (ray.direction.y >= 0.0f) return false;
        const glm::vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        for (Engine::Transform* t : game->LevelManager().currentObjects) {
            const Engine::Transform* floor = t->Find("Floor");
            if (!floor) continue;
            const auto* renderer = floor->GetGameObject().GetComponent<Engine::MeshRenderer>();
            const glm::vec3 lo = floor->LocalToWorld() * glm::vec4(renderer->GetMesh()->BoundsMin(), 1.0f);
            const glm::vec3 hi = floor->LocalToWorld() * glm::vec4(renderer->GetMesh()->BoundsMax(), 1.0f);
            return hit.x >= std::min(lo.x, hi.x) && hit.x <= std::max(lo.x, hi.x) && hit.z >= std::min(lo.z, hi.z) &&
                   hit.z <= std::max(lo.z, hi.z);
        }
        return false;
    }

    TestSupport::TemporaryFolder folder{"camera-framing"};
    Engine::World world{3};
    GameManager* game = nullptr;
};

TEST_F(CameraFraming, EveryRestaurantFillsTheViewBelowTheHudAtEveryShape) {
    for (const Level* level : game->LevelManager().levels) {
        ShowRestaurant(level->levelID);
        for (const Shape& shape : kShapes) {
            Resize(shape);
            const std::string where = "level " + std::to_string(level->levelID) + " at " +
                                      std::to_string(shape.width) + "x" + std::to_string(shape.height);
            const float top = HudBottom();
            const Extent field = BeltAndSeats();
            const Extent sides = DishwasherAndPlayer();
            for (const Extent& e : {field, sides}) {
                EXPECT_GE(e.min.x, 0.0f) << where;
                EXPECT_LE(e.max.x, 1.0f) << where;
                EXPECT_GE(e.min.y, 0.0f) << where;
                EXPECT_LE(e.max.y, top) << where << ": under the HUD";
            }
            // Together (by their parts' centres) they fill the room the HUD leaves along one axis; the
            // belt and seats alone take half of it, and a quarter along the other.
            Extent all = field;
            all.Add(sides.min);
            all.Add(sides.max);
            const glm::vec2 room(1.0f, top);
            const glm::vec2 whole = all.Size() / room, share = field.Size() / room;
            EXPECT_GE(std::max(whole.x, whole.y), 0.75f) << where;
            EXPECT_GE(std::max(share.x, share.y), 0.5f) << where;
            EXPECT_GE(std::min(share.x, share.y), 0.25f) << where;
            for (const float x : {0.0f, 0.5f, 1.0f})
                EXPECT_TRUE(BottomLooksOntoTheFloor(x)) << where << ": sky below the floor at x " << x;
        }
    }
}

// The restaurant's name board on the back wall reads below the HUD's target
// bar and its money icon at every shape, wholly in view.
TEST_F(CameraFraming, TheRestaurantsNameBoardClearsTheTargetBarAtEveryShape) {
    InGameUI& hud = *game->UIManager().inGameUI;
    for (const Level* level : game->LevelManager().levels) {
        ShowRestaurant(level->levelID);
        const Engine::GameObject* board = nullptr;
        for (Engine::Transform* t : game->LevelManager().currentObjects)
            if (const Engine::Transform* found = t->Find("SignBoard")) board = &found->GetGameObject();
        ASSERT_NE(board, nullptr) << "level " << level->levelID;
        for (const Shape& shape : kShapes) {
            Resize(shape);
            const std::string where = "level " + std::to_string(level->levelID) + " at " +
                                      std::to_string(shape.width) + "x" + std::to_string(shape.height);
            float barBottom = 1.0f;
            for (Engine::Component* part : std::initializer_list<Engine::Component*>{hud.targetBar, hud.moneyImage})
                barBottom = std::min(barBottom, OnScreen(*part->GetGameObject().GetComponent<Engine::RectTransform>(), 1.0f).min.y);
            const Extent sign = RenderedBox(*board);
            EXPECT_LE(sign.max.y, barBottom) << where << ": behind the target bar";
            EXPECT_GE(sign.min.y, 0.0f) << where;
            EXPECT_GE(sign.min.x, 0.0f) << where;
            EXPECT_LE(sign.max.x, 1.0f) << where;
        }
    }
}

}  // namespace

#endif  // TOVARA_HAS_WINDOW
