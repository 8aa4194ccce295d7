#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "Managers/GameManager.h"
#include "Managers/UIManager.h"
#include "Managers/UpgradeManager.h"
#include "UI/UIs/MenuUI.h"
#include "UI/UIs/UpgradeUI.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "support/SourceTree.h"
#include "tovara/ContentWatcher.h"
#include "tovara/GameApp.h"
#include "support/TemporaryFolder.h"

namespace Tovara::App {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A live headless run on a copy of the content that the test edits.
class ContentReload : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(TestSupport::SourceTree() / "content", base / "content", fs::copy_options::recursive);
        ::setenv("TOVARA_CONTENT_DIR", (base / "content").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("TOVARA_CONTENT_DIR"); }

    nlohmann::json Stamina() const { return nlohmann::json::parse(std::ifstream(base / "content/upgrades/stamina.json")); }
    void Save(const std::string& text) const {
        // Written aside and renamed in, as editors save.
        const fs::path file = base / "content/upgrades/stamina.json";
        std::ofstream(fs::path(file) += ".tmp") << text;
        fs::rename(fs::path(file) += ".tmp", file);
    }
    // Steps frames until `done` holds or `seconds` pass; returns the time it took.
    double StepUntil(GameApp& app, const std::function<bool()>& done, double seconds = 5.0) {
        const auto from = Clock::now();
        while (!done() && Clock::now() - from < std::chrono::duration<double>(seconds)) {
            EXPECT_TRUE(app.Frame());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::chrono::duration<double>(Clock::now() - from).count();
    }

    const TestSupport::TemporaryFolder temporary{"reload"};
    const fs::path& base = temporary.Path();
};

TEST_F(ContentReload, ABrokenSaveKeepsTheRunningContentAndASoundOneShowsItsPriceInTheShop) {
    Options options;
    options.headless = true;
    options.watchContent = true;
    options.fast = true;
    options.seed = 3;
    options.dataDir = (base / "data").string();
    GameApp app(options);
    ASSERT_FALSE(app.Begin().has_value());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(app.Frame());
    GameManager* first = GameManager::Instance;
    ASSERT_NE(first, nullptr);
    const int price = first->UpgradeManager().GetPriceOfStaminaUpgrade(1);
    first->UIManager().EnableUpgradeUI(*first->UIManager().menuUI);  // the designer looks at the shop
    Engine::Log& log = first->GetWorld().GetLog();
    log.StartCapture();

    // A broken file: named with its JSON path in the log; the game goes on as it was.
    nlohmann::json stamina = Stamina();
    stamina[0]["maxStamina"] = "lots";
    Save(stamina.dump());
    StepUntil(app, [&] { return log.Contains("content/upgrades/stamina.json: /0/maxStamina"); });
    EXPECT_TRUE(log.Contains("content/upgrades/stamina.json: /0/maxStamina: expected an integer")) << testing::PrintToString(log.Captured());
    EXPECT_TRUE(log.Contains("content not reloaded"));
    EXPECT_EQ(GameManager::Instance, first);
    EXPECT_EQ(first->UpgradeManager().GetPriceOfStaminaUpgrade(1), price);

    // Sound again, with a new price: the day is built anew and the shop, open again, shows it.
    stamina = Stamina();
    stamina[0]["maxStamina"] = 60;
    stamina[1]["price"] = 1234;
    Save(stamina.dump(2));
    const double took = StepUntil(app, [&] {
        GameManager* game = GameManager::Instance;
        if (!game || game == first) return false;
        const UpgradeUI* shop = game->UIManager().upgradeUI;
        return shop && shop->GetGameObject().ActiveInHierarchy() && shop->StaminaButton.priceText->GetText() == "$1.2K";
    });
    ASSERT_NE(GameManager::Instance, first);
    EXPECT_EQ(GameManager::Instance->UpgradeManager().GetPriceOfStaminaUpgrade(1), 1234);
    EXPECT_EQ(GameManager::Instance->UIManager().upgradeUI->StaminaButton.priceText->GetText(), "$1.2K");
    EXPECT_LT(took, 1.0) << "the new price should be in the shop within a second of the save";
    EXPECT_EQ(app.Finish(), 0);
}

TEST_F(ContentReload, TheWatcherReportsASavedFileOnceItHasSettled) {
    ContentWatcher watcher(base / "content", std::chrono::milliseconds(0));
    EXPECT_FALSE(watcher.Changed());
    Save(Stamina().dump());
    EXPECT_FALSE(watcher.Changed());  // first sight: the save may still be under way
    EXPECT_TRUE(watcher.Changed());
    EXPECT_FALSE(watcher.Changed());  // once
    fs::remove(base / "content/palettes.json");
    watcher.Changed();
    EXPECT_TRUE(watcher.Changed());  // a file gone is a change too
}

}  // namespace
}  // namespace Tovara::App
