// The developer inspector's operations and live values on the real game:
// what each shows or changes, acting on the selected object or else the
// first in the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/SourceTree.h"

#ifdef TOVARA_HAS_WINDOW
#include "Data/Item.h"
#include "Data/Object/OSplineData.h"
#include "Data/Registry/GameContent.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Managers/EconomyManager.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "engine/core/World.h"
#include "engine/spline/SplineComputer.h"
#include "engine/storage/Storage.h"
#include "platform/sdl/Inspector.h"
#include "tovara/DeveloperTools.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Tovara;

// Each test builds the whole game anew, so money, selection and the item on show never carry over
// from one test to the next.
class DeveloperTools : public ::testing::Test {
protected:
    // A failed assertion here ends the setup and the test body is skipped, so the tests use game
    // and world without checking them. TearDown still runs then, and resetting an empty world does
    // nothing.
    void SetUp() override {
        std::vector<std::string> problems;
        content = Registry::GameContent::Load(TestSupport::SourceTree() / "content", problems);
        ASSERT_TRUE(content) << (problems.empty() ? "no content" : problems.front());
        world = std::make_unique<Engine::World>(7);
        world->GetLog().echo = false;
        // The store is opened on this test's own folder before the scene is built, so building it
        // cannot pick up values saved by another run.
        world->System<Engine::Storage>().Open(dataDir);
        game = &Registry::GameContent::BuildScene(*world, *content);
        world->Step(kFrame);
        App::DeveloperTools::AddTo(inspector, *world, *game);
    }
    // The world goes while the content it was built from and the data folder still exist. The
    // inspector outlives it, so no operation or watch may run after this.
    void TearDown() override { world.reset(); }
    // Reads every watch afresh and returns a copy: a map taken before a step keeps the old values.
    // If two watches share a name, the later one wins.
    std::map<std::string, std::string> Watches() {
        std::map<std::string, std::string> values;
        for (auto& [name, value] : inspector.ReadWatches()) values[name] = value;
        return values;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    const TestSupport::TemporaryFolder temporary{"developer-tools"};
    // Built from temporary, so it must stay declared after it.
    const fs::path dataDir = temporary / "data";
    std::unique_ptr<Registry::GameDatabase> content;
    std::unique_ptr<Engine::World> world;
    GameManager* game = nullptr;
    Engine::Inspector inspector{nullptr, nullptr, Engine::GlDialect::Desktop330};  // never opened
};

TEST_F(DeveloperTools, TheLiveValuesFollowTheGame) {
    EXPECT_EQ(Watches()["State"], "Menu");
    EXPECT_EQ(Watches()["Money"], "0");
    game->EconomyManager().EarnCurrency(CurrencyType::Money, 35, false);
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    world->Step(kFrame);
    // One snapshot serves all the checks below; at() throws on a missing name, where [] would give
    // an empty string.
    const auto values = Watches();
    EXPECT_EQ(values.at("State"), "InGame");
    EXPECT_EQ(values.at("Money"), "35");
    EXPECT_EQ(values.at("Diamonds"), "0");
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix and leaves the level open.
    EXPECT_EQ(values.at("Day").rfind("1 (level ", 0), 0u) << values.at("Day");
    EXPECT_NE(values.at("Earned / target").find(" / "), std::string::npos);
}

TEST_F(DeveloperTools, SeeItemShowsTheMenusItemsOnAPlateOneAfterAnother) {
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    // Half a second of game time at 60 frames a second.
    for (int i = 0; i < 30; ++i) world->Step(kFrame);
    ASSERT_TRUE(inspector.RunOperation("See item"));
    ASSERT_NE(inspector.Selected(), nullptr);
    PlateBehavior* plate = inspector.Selected()->GetComponent<PlateBehavior>();
    ASSERT_NE(plate, nullptr);
    ASSERT_FALSE(plate->behs.empty());
    // Looks only at the plate's direct children and keeps the one that is the current item. A size
    // of 1 therefore also proves that current is not null before it is dereferenced.
    const auto shown = [&] {
        std::vector<ItemBehavior*> previews;
        for (Engine::Transform* child : plate->GetTransform().Children())
            if (ItemBehavior* item = child->GetGameObject().GetComponent<ItemBehavior>(); item && item == plate->current)
                previews.push_back(item);
        return previews;
    };
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(plate->current->GetTransform().LocalPosition(), plate->items.front()->localPositionInsidePlate);
    // Again: the next item replaces it, and after the last the first comes round again.
    for (std::size_t press = 1; press <= plate->behs.size(); ++press) {
        ASSERT_TRUE(inspector.RunOperation("See item"));
        ASSERT_EQ(shown().size(), 1u);
        // The first press, above, showed item 0. With three items, presses 1 and 2 here expect
        // items 1 and 2, and press 3 gives 3 % 3 = 0, the first again.
        EXPECT_EQ(plate->current->GetTransform().LocalPosition(),
                  plate->items[press % plate->behs.size()]->localPositionInsidePlate);
    }
}

TEST_F(DeveloperTools, SplinePointsAreReadIntoTheSelectedPathAndAppliedBack) {
    ASSERT_TRUE(inspector.RunOperation("Get spline points"));
    ASSERT_NE(inspector.Selected(), nullptr);
    OSplineData* path = inspector.Selected()->GetComponent<OSplineData>();
    ASSERT_NE(path, nullptr);
    ASSERT_GE(path->points.size(), 2u);
    EXPECT_EQ(path->points.front(), path->computer->GetPoints().front().position);
    // Only the component's list is edited here. Had the operation below done nothing, the
    // computer's first point would still be one unit behind in x and the last check would fail.
    path->points.front().x += 1.0f;
    ASSERT_TRUE(inspector.RunOperation("Set spline points"));
    EXPECT_EQ(path->computer->GetPoints().front().position, path->points.front());
}

}  // namespace

#endif  // TOVARA_HAS_WINDOW
