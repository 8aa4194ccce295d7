// The real game in an offscreen window, played by the bot for its first
// seconds of a day and judged by its pixels: a portrait picture with the
// belt and the seats where the scene puts them, the day's banner on the
// HUD, many colours, and the same picture again from the same seed.
#include <gtest/gtest.h>

#ifdef TOVARA_HAS_WINDOW
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Gameplay/Conveyor/ConveyorBelt.h"
#include "Gameplay/Customer/SitPoint.h"
#include "Managers/CustomerManager.h"
#include "Managers/GameManager.h"
#include "Managers/UIManager.h"
#include "UI/UIs/InGameUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "ReturningPlayer.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/window/OffscreenPlatform.h"
#include "support/RealContent.h"
#include "tovara/AutoplayBot.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using PlatformTest::Picture;
using namespace Tovara;

constexpr float kFrame = 1.0f / 60.0f;

// One run: a returning player (terms accepted, tutorial done) whom the bot
// takes from the menu into the day; the picture is taken while the day's
// banner shows, half a second into the day.
struct WindowRun {
    // A run after another in the same process cannot be checked for leaks:
    // the libraries the first one unloaded left their allocations behind.
    WindowRun(const fs::path& dataDir, bool checkLeaks) : world(3), checkLeaks(checkLeaks) {
        platform = PlatformTest::OpenPlatform();
        if (!platform) return;
        game = &WindowTest::BuildForReturningPlayer(world, dataDir);
        platform->Attach(world);
    }
    ~WindowRun() {
        if (!platform) return;
        platform->Detach(world);
        if (checkLeaks) PlatformTest::ExpectNoLeaks();
    }
    bool PlayIntoTheDay() {
        App::AutoplayBot bot(world, [](const App::AutoplayBot::DayResult&) {});
        Engine::DesktopLoop loop(*platform, world);
        int inDay = 0;
        for (int frame = 0; frame < 60 * 20 && inDay < 30; ++frame) {
            bot.BeforeFrame();
            if (!loop.RunFrame(kFrame)) return false;
            bot.AfterFrame();
            if (game->CurrentState() == GameState::InGame) ++inDay;
        }
        picture = Picture::Read(*platform);
        return inDay == 30;
    }
    glm::ivec2 OnScreen(const glm::vec3& point) {
        const glm::vec3 p = Engine::Camera::Main(world)->WorldToScreenPoint(point);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    Engine::World world;
    bool checkLeaks;
    std::unique_ptr<Engine::DesktopPlatform> platform;
    GameManager* game = nullptr;
    Picture picture;
};

bool Dark(glm::ivec3 c) { return c.x < 90 && c.y < 90 && c.z < 90; }
int Saturation(glm::ivec3 c) { return std::max({c.x, c.y, c.z}) - std::min({c.x, c.y, c.z}); }

class GameWindow : public ::testing::Test {
protected:
    const TestSupport::TemporaryFolder base{"game-window"};
};

TEST_F(GameWindow, TheFirstSecondsOfADayShowTheBeltTheSeatsAndTheBanner) {
    WindowRun run(base / "a", true);
    ASSERT_TRUE(run.platform);
    ASSERT_TRUE(run.PlayIntoTheDay()) << "the bot did not start the day";
    const Picture& picture = run.picture;
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);

    // The belts: dark rubber along most of each one's length (plates ride on parts of it).
    const std::vector<ConveyorBelt*> belts = run.world.FindObjectsOfType<ConveyorBelt>();
    ASSERT_EQ(belts.size(), 2u);
    for (ConveyorBelt* belt : belts) {
        int dark = 0, looked = 0;
        for (float z = -0.45f; z <= 0.45f; z += 0.05f, ++looked) {
            const glm::vec3 point = belt->GetTransform().LocalToWorld() * glm::vec4(0.0f, 0.1f, z, 1.0f);
            const glm::ivec2 at = run.OnScreen(point);
            ASSERT_TRUE(at.x >= 0 && at.x < picture.width && at.y >= 0 && at.y < picture.height);
            dark += Dark(picture.At(at.x, at.y)) ? 1 : 0;
        }
        EXPECT_GE(dark, looked * 2 / 3) << belt->GetGameObject().Name();
    }

    // The seats: a stool's cushion (or whoever sits on it) at each, not the pale floor.
    const std::vector<SitPoint*>& seats = run.game->CustomerManager().SitPoints();
    ASSERT_FALSE(seats.empty());
    for (const SitPoint* seat : seats) {
        const Engine::Transform* stool = seat->GetTransform().Find("Stool");
        const Engine::Transform* cushion = stool ? stool->Find("Cushion") : nullptr;
        ASSERT_NE(cushion, nullptr);
        const glm::ivec2 at = run.OnScreen(cushion->Position());
        int colourful = 0;
        for (int y = at.y - 8; y <= at.y + 8; ++y)
            for (int x = at.x - 8; x <= at.x + 8; ++x)
                if (x >= 0 && x < picture.width && y >= 0 && y < picture.height && Saturation(picture.At(x, y)) > 80)
                    ++colourful;
        EXPECT_GT(colourful, 10) << "no seat near " << at.x << ", " << at.y;
    }

    // The day's banner on the HUD: its text, bright on the dark ribbon.
    Engine::Transform* banner = run.game->UIManager().inGameUI->GetTransform().Find("DayBanner");
    ASSERT_NE(banner, nullptr);
    const Engine::Rect rect = banner->GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    int bright = 0, dim = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.Max().y); ++y)
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.Max().x); ++x) {
            if (x < 0 || x >= picture.width || y < 0 || y >= picture.height) continue;
            const glm::ivec3 c = picture.At(x, y);
            bright += c.x > 220 && c.y > 220 && c.z > 220 ? 1 : 0;
            dim += c.x < 110 && c.y < 110 && c.z < 130 ? 1 : 0;
        }
    EXPECT_GT(bright, 300);
    EXPECT_GT(dim, 300);

    // A picture, not a few flat areas.
    std::set<int> colours;
    for (std::size_t i = 0; i < picture.rgb.size(); i += 3)
        colours.insert((picture.rgb[i] >> 2) << 12 | (picture.rgb[i + 1] >> 2) << 6 | (picture.rgb[i + 2] >> 2));
    EXPECT_GT(colours.size(), 1000u);
}

TEST_F(GameWindow, TheSameSeedGivesTheSamePicture) {
    std::vector<std::uint8_t> first;
    {
        WindowRun run(base / "a", true);
        ASSERT_TRUE(run.platform);
        ASSERT_TRUE(run.PlayIntoTheDay());
        first = run.picture.rgb;
    }
    WindowRun again(base / "b", false);
    ASSERT_TRUE(again.platform);
    ASSERT_TRUE(again.PlayIntoTheDay());
    EXPECT_TRUE(again.picture.rgb == first);
}

}  // namespace

#endif  // TOVARA_HAS_WINDOW
