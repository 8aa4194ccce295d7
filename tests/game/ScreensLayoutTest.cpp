// Every screen fits every window shape: its key widgets lie inside the
// window, clear of a safe-area margin, and none of them overlaps another.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "UI/UIs/TutorialUI.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"

namespace Tovara {
namespace {

struct Shape {
    int width, height;
};

// Portrait 9:16 at two sizes, two phones, a landscape laptop and a tall strip.
const Shape kShapes[] = {{540, 960}, {1080, 1920}, {390, 844}, {360, 800}, {1280, 720}, {400, 1200}};

// Nothing comes closer to the window's edge than this share of its shorter side.
constexpr float kSafeMargin = 0.01f;

class ScreensLayoutTest : public Testing::ScreensFixture {
public:
    // For the screens' set-ups below.
    using ScreensFixture::Object;
    using ScreensFixture::Press;
    using ScreensFixture::Raise;
    using ScreensFixture::ui;

    struct Screen {
        const char* name;
        std::function<void(ScreensLayoutTest&)> show;
        std::vector<std::string> widgets;  // laid out side by side: none may overlap another
    };

    void SetUp() override {
        ScreensFixture::SetUp();
        tutorialPlayed = false;
        termsAccepted = false;
    }

    Engine::Rect RectOf(const std::string& path) { return At<Engine::RectTransform>(path).LaidOutScreenRect(); }

    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
    }

    // The terms accepted and the tutorial done with: the plain screens.
    void PastTheFirstRun() {
        Object("Terms").SetActive(false);
        ui().tutorialUI->OnHide();
    }
    // A day played and ended with `result`, its result screen up.
    void DayEnded(GameState result) {
        PastTheFirstRun();
        Raise(GameState::InGame);
        Raise(result);
        Seconds(1.5f);
    }

    // Boots at the window's shape, shows the screen and checks its widgets.
    void Fit(const Shape& shape, const Screen& screen, const GameSetup::Options& options) {
        Boot(options);
        world->GetScreen().width = shape.width;
        world->GetScreen().height = shape.height;
        screen.show(*this);
        Seconds(1.0f);  // appearing animations settle
        world->System<Engine::EventSystem>().UpdateLayout();
        Check(shape, screen);
    }

    void Check(const Shape& shape, const Screen& screen) {
        const std::string where = std::string(screen.name) + " at " + std::to_string(shape.width) + "x" +
                                  std::to_string(shape.height);
        const float margin = kSafeMargin * static_cast<float>(std::min(shape.width, shape.height));
        std::vector<Engine::Rect> rects;
        for (const std::string& path : screen.widgets) {
            ASSERT_TRUE(Shown(path)) << path << " in " << where;
            const Engine::Rect r = RectOf(path);
            EXPECT_GE(r.min.x, margin) << path << " in " << where;
            EXPECT_GE(r.min.y, margin) << path << " in " << where;
            EXPECT_LE(r.Max().x, static_cast<float>(shape.width) - margin) << path << " in " << where;
            EXPECT_LE(r.Max().y, static_cast<float>(shape.height) - margin) << path << " in " << where;
            rects.push_back(r);
        }
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j]))
                    << screen.widgets[i] << " overlaps " << screen.widgets[j] << " in " << where;
    }
};

TEST_F(ScreensLayoutTest, EveryScreenFitsEveryWindowShape) {
    const Screen screens[] = {
        {"terms", [](ScreensLayoutTest&) {},
         {"Terms/Panel/Title", "Terms/Panel/Body", "Terms/Panel/TermsButton", "Terms/Panel/PrivacyButton",
          "Terms/Panel/AcceptButton"}},
        {"menu", [](ScreensLayoutTest& t) { t.PastTheFirstRun(); },
         {"Menu/SettingsButton", "Economy/Bar/Money", "Economy/Bar/Diamond", "Menu/Title", "Menu/DayBack",
          "Menu/TapToPlay"}},
        {"tutorial",
         [](ScreensLayoutTest& t) {
             t.Object("Terms").SetActive(false);
             t.ui().tutorialUI->OnShow();
         },
         {"Tutorial/Step0/Card", "Tutorial/Step0/Hint", "Tutorial/Step0/Hand"}},
        {"play",
         [](ScreensLayoutTest& t) {
             t.PastTheFirstRun();
             t.Raise(GameState::InGame);
         },
         {"InGame/Top/Restart", "InGame/Top/TargetBar", "InGame/Top/Customers", "InGame/Top/Customers/Caption",
          "Economy/Bar/Money",
          "Economy/Bar/Diamond"}},
        {"win", [](ScreensLayoutTest& t) { t.DayEnded(GameState::Win); },
         {"Win/Badge", "Win/Title", "Win/Earned", "Win/Wallet", "Win/NextButton"}},
        {"fail", [](ScreensLayoutTest& t) { t.DayEnded(GameState::Fail); },
         {"Fail/Badge", "Fail/Title", "Fail/Reason", "Fail/RetryButton"}},
        {"shop",
         [](ScreensLayoutTest& t) {
             t.DayEnded(GameState::Fail);
             t.Press("Fail/RetryButton");
         },
         {"Economy/Bar/Money", "Economy/Bar/Diamond", "Upgrade/Title", "Upgrade/Lines/ItemLine",
          "Upgrade/Lines/StaminaLine", "Upgrade/Lines/DishwasherLine", "Upgrade/OkButton"}},
    };
    // The win screen of the advertisement build: its wheel and two buttons.
    const Screen adScreens[] = {
        {"win with ads", [](ScreensLayoutTest& t) { t.DayEnded(GameState::Win); },
         {"Win/Badge", "Win/Title", "Win/Earned", "Win/Wallet", "Win/Wheel", "Win/EarnButton", "Win/GetButton"}},
    };
    GameSetup::Options ads;
    ads.adsIntegrated = true;
    for (const Shape& shape : kShapes) {
        for (const Screen& screen : screens) Fit(shape, screen, {});
        for (const Screen& screen : adScreens) Fit(shape, screen, ads);
    }
}

}  // namespace
}  // namespace Tovara
