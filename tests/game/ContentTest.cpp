/*
 * Checks that the real content folder loads cleanly and keeps the economy's shape, that damaged
 * copies are refused with a named problem, and that the scene built from the real data starts and
 * plays. Tests that only read share one database through Real, broken cases edit a ContentCopy on
 * disk, and SceneTest makes a new World with each Boot. Problems are compared as text made of
 * file, path within the JSON and message, so moving an entry in the content or rewording a message
 * calls for a change here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "Data/Registry/AuthoredAnimator.h"
#include "Data/Registry/GameContent.h"
#include "Data/Registry/GameLayers.h"
#include "Data/Registry/GameRegistry.h"
#include "Data/Registry/PlatformAssets.h"
#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Customer/CustomerBehavior.h"
#include "Gameplay/Customer/SitPoint.h"
#include "Gameplay/Item/BreakablePiece.h"
#include "Managers/AudioManager.h"
#include "Managers/CustomerManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "Managers/UIManager.h"
#include "Managers/UpgradeManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/spline/SplineComputer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Ease.h"
#include "support/SourceTree.h"
#include "support/TemporaryFolder.h"

namespace Tovara::Registry {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

fs::path RealContent() { return TestSupport::SourceTree() / "content"; }

// The real content, loaded once for the tests that only read it.
const GameDatabase& Real() {
    // Declared before the database because loading fills it. Both are set up once; after a failed
    // load the database stays null and each later call throws the same first problem.
    static std::vector<std::string> problems;
    static const std::unique_ptr<GameDatabase> database = GameContent::Load(RealContent(), problems);
    if (!database) throw std::runtime_error(problems.empty() ? "no content" : problems.front());
    return *database;
}

// A copy of the real content folder in the temporary directory, named
// "content" so that messages read "content/<file>"; removed afterwards.
class ContentCopy {
public:
    // The target folder does not exist yet; the recursive copy creates it inside the temporary
    // one.
    ContentCopy() { fs::copy(RealContent(), root, fs::copy_options::recursive); }
    // Reads a JSON file of the copy, lets `change` edit it and writes it back.
    void Edit(const std::string& file, const std::function<void(Json&)>& change) const {
        // A missing or malformed file makes parse throw, so a mistyped name ends the test instead
        // of passing unnoticed. For the same reason Edit cannot follow a Write that left broken
        // JSON.
        Json json = Json::parse(std::ifstream(root / file));
        change(json);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before a load reads it.
        std::ofstream(root / file) << json.dump(2);
    }
    // Takes raw text, for content that a Json value could not hold, such as a file that breaks off
    // or a number too large.
    void Write(const std::string& file, const std::string& text) const { std::ofstream(root / file) << text; }
    const fs::path& Root() const { return root; }

private:
    // Must stay above root, which is built from it; members are set up in the order they are
    // declared.
    TestSupport::TemporaryFolder base{"content-copy"};
    fs::path root = base / "content";
};

// Compares beginnings only. An expected text can therefore stop before a figure that may change,
// as "the weights add up to" does.
bool Mentions(const std::vector<std::string>& problems, const std::string& start) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.rfind(start, 0) == 0; });
}

// Joins the problems one to a line, so a failed check prints the whole list.
std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// --- the real content ------------------------------------------------------

TEST(ContentTest, TheRealContentLoadsAndEveryFileIsChecked) {
    std::vector<std::string> problems;
    EXPECT_NE(GameContent::Load(RealContent(), problems), nullptr);
    // Comparing with an empty list, rather than asking for empty(), prints the problems themselves
    // when this fails.
    EXPECT_EQ(problems, std::vector<std::string>{});
    // Checking also reports JSON files that nothing loads.
    EXPECT_EQ(GameContent::Check(RealContent()), std::vector<std::string>{});
}

TEST(ContentTest, TheRealContentHasTheGamesBreadth) {
    const GameDatabase& db = Real();
    ASSERT_GE(db.Levels().size(), 3u);
    // A set keeps each count once, so two restaurants with the same number of seats make it
    // smaller than the list of levels.
    std::set<std::size_t> seatCounts;
    for (const Level* level : db.Levels()) {
        std::size_t seats = 0;
        // The comparison adds 1 for an object made from the seat template, id 300, and 0 for the
        // others.
        for (const ObjectData& object : level->levelData)
            seats += object.prefabID == 300;
        seatCounts.insert(seats);
    }
    EXPECT_EQ(seatCounts.size(), db.Levels().size()) << "each restaurant seats a different number of customers";

    EXPECT_GE(db.Items().size(), 8u);
    for (const AuthoredItem& item : db.Items()) EXPECT_GE(item.sellPrice, 1) << item.name;

    ASSERT_GE(db.ItemUpgrades().size(), 15u);
    // The menu steps together must name as many different restaurants as there are levels; a level
    // that no step leads to makes this count too small.
    std::set<int> environments;
    for (const ItemUpgrade* step : db.ItemUpgrades()) environments.insert(step->environmentId);
    EXPECT_EQ(environments.size(), db.Levels().size()) << "the menu line opens every restaurant";
    EXPECT_GE(db.StaminaUpgrades().size(), 10u);
    EXPECT_GE(db.DishwasherUpgrades().size(), 10u);
    EXPECT_EQ(db.Currencies().size(), 2u);
}

// The economy's shape: a day is worth more and asks for more with every menu
// step, upgrades cost more the further a line goes, and stamina and the
// dishwasher get better with every step.
TEST(ContentTest, TheEconomyClimbs) {
    const GameDatabase& db = Real();
    double previousValue = 0.0;
    // Starts below zero so that a free first step passes the strict comparison, while the starting
    // value of 0 asks the first day to be worth something.
    int previousPrice = -1;
    for (const ItemUpgrade* step : db.ItemUpgrades()) {
        double expected = 0.0;
        // Adds up the average price of one order. With 70 percent at 10 and 30 percent at 20 it is
        // 7 + 6 = 13, and five customers would make the day worth 13 * 4 * 5 = 260.
        for (const Probability& p : step->probabilities) expected += p.percentage / 100.0 * p.item->sellPrice;
        const double dayValue = expected * 4.0 * static_cast<double>(step->customers.size());  // 4 orders a customer on average
        EXPECT_GT(dayValue, previousValue) << "menu step " << step->id;
        EXPECT_GT(step->price, previousPrice) << "menu step " << step->id;
        EXPECT_GT(step->targetDollarMultiplier, 0.0f);
        EXPECT_LT(step->targetDollarMultiplier, 1.0f) << "a day can be won with a customer lost";
        previousValue = dayValue;
        previousPrice = step->price;
    }
    // Compares each step with the one before it. A line of one step would pass without a check,
    // but the breadth test asks for at least ten.
    for (std::size_t i = 1; i < db.StaminaUpgrades().size(); ++i) {
        const StaminaUpgrade& a = *db.StaminaUpgrades()[i - 1];
        const StaminaUpgrade& b = *db.StaminaUpgrades()[i];
        EXPECT_GT(b.price, a.price);
        EXPECT_GT(b.maxStamina, a.maxStamina);
        EXPECT_GT(b.regenSpeed, a.regenSpeed);
    }
    for (std::size_t i = 1; i < db.DishwasherUpgrades().size(); ++i) {
        const DishwasherUpgrade& a = *db.DishwasherUpgrades()[i - 1];
        const DishwasherUpgrade& b = *db.DishwasherUpgrades()[i];
        EXPECT_GT(b.price, a.price);
        // The time may stay the same or fall and the total may stay the same or rise, so a step
        // can improve one figure at a time.
        EXPECT_LE(b.takePlateInTime, a.takePlateInTime);
        EXPECT_GE(b.takePlateTotal, a.takePlateTotal);
        // Rules out a step that costs more and changes neither figure.
        EXPECT_TRUE(b.takePlateInTime < a.takePlateInTime || b.takePlateTotal > a.takePlateTotal) << "step " << b.id;
    }
}

TEST(ContentTest, EveryEaseNameIsTheTweenServicesName) {
    Engine::ComponentRegistry registry;
    // Stays empty: registering needs a database to refer to, but no content is loaded for this
    // test.
    GameDatabase db;
    GameRegistry::Register(registry, db);
    const Engine::EnumInfo* eases = registry.FindEnum(std::type_index(typeid(Engine::Ease)));
    ASSERT_NE(eases, nullptr);
    // With values counted from 0 and InOutBounce as the last, its value plus one is the number of
    // eases. An ease added after it needs this line changed.
    EXPECT_EQ(eases->values.size(), static_cast<std::size_t>(Engine::Ease::InOutBounce) + 1);
    for (const auto& [name, value] : eases->values) {
        // Checked in both directions: the name must parse to the registered value, and the value
        // must give back the same name.
        ASSERT_EQ(Engine::ParseEase(name), static_cast<Engine::Ease>(value)) << name;
        EXPECT_EQ(Engine::EaseName(static_cast<Engine::Ease>(value)), name);
    }
    EXPECT_TRUE(registry.Verify().empty());
}

// --- broken content --------------------------------------------------------

struct BrokenCase {
    const char* label;
    // Path within the content folder, without the leading "content/" that the messages carry.
    const char* file;
    // Edits the parsed file in place. The positions it uses return in the expected path:
    // j[3]["probabilities"][0]["item"] is reported as /3/probabilities/0/item.
    std::function<void(Json&)> change;
    std::string expected;  // the start of one reported problem
};

// Each change, made to a fresh copy of the content, makes loading fail with
// the expected problem among those reported.
template <std::size_t N>
void ExpectEachRejected(const BrokenCase (&cases)[N]) {
    for (const BrokenCase& c : cases) {
        // A fresh copy for each case, so a reported problem can come only from that case's own
        // change.
        ContentCopy copy;
        copy.Edit(c.file, c.change);
        std::vector<std::string> problems;
        EXPECT_EQ(GameContent::Load(copy.Root(), problems), nullptr) << c.label;
        // Other problems may stand beside the expected one, since a single wrong value can upset
        // several rules.
        EXPECT_TRUE(Mentions(problems, c.expected)) << c.label << "\n" << Lines(problems);
    }
}

TEST(ContentTest, ABrokenFileLoadsNothingAndNamesFileAndField) {
    // The cases go from a wrong value in one field, through names and ids that must exist in
    // another file, to rules about a whole table such as weights and step ids. A new rule of the
    // loader can be covered by adding an entry here.
    const BrokenCase cases[] = {
        {"a wrong value", "items.json", [](Json& j) { j[0]["sellPrice"] = "cheap"; },
         "content/items.json: /0/sellPrice: expected an integer"},
        {"an unknown field", "upgrades/stamina.json", [](Json& j) { j[2]["regen"] = 3; },
         "content/upgrades/stamina.json: /2/regen: unknown field of StaminaUpgrade"},
        {"an unknown item on a menu", "upgrades/items.json", [](Json& j) { j[3]["probabilities"][0]["item"] = "Pancake"; },
         "content/upgrades/items.json: /3/probabilities/0/item: unknown Item \"Pancake\""},
        {"a template of the catalogue that does not exist", "prefabs.json",
         [](Json& j) { j["PrefabDataList"][1]["prefab"] = "Saucer"; },
         "content/prefabs.json: /PrefabDataList/1/prefab: unknown Template \"Saucer\""},
        {"a level object with an unknown template id", "levels/diner.json", [](Json& j) { j["levelData"][1]["prefabID"] = 777; },
         "content/levels/diner.json: /levelData/1/prefabID: no template with id 777 in content/prefabs.json"},
        {"a pool that cannot grow", "scene.json",
         [](Json& j) {
             // Found by type name, yet the message gives its position. A component added before
             // PoolManager in scene.json moves the 6 in the expected path.
             for (Json& c : j["objects"][0]["components"])
                 if (c["type"] == "PoolManager") c["extendSize"] = 0;
         },
         "content/scene.json: /objects/0/components/6/extendSize: expected an integer from 1 to 1000, got 0"},
        {"menu weights that do not add up", "upgrades/items.json", [](Json& j) { j[4]["probabilities"][0]["percentage"] = 5; },
         "content/upgrades/items.json: /4/probabilities: the weights add up to"},
        {"a gap in an upgrade line", "upgrades/dishwasher.json", [](Json& j) { j[5]["id"] = 400; },
         "content/upgrades/dishwasher.json: /5/id: step ids run 0 to 49"},
        {"an unknown picture", "currencies.json", [](Json& j) { j[1]["currencySprite"] = "ruby"; },
         "content/currencies.json: /1/currencySprite: unknown picture \"ruby\""},
        {"a look id the catalogue lacks", "scene.json",
         [](Json& j) {
             // Only the upper end of the range is moved. Every id in the range needs a template,
             // so the first one without is named in the message.
             for (Json& c : j["objects"][0]["components"])
                 if (c["type"] == "CustomerManager") c["customerIDRange"]["max"] = 507;
         },
         "content/scene.json: /objects/0/components/11/customerIDRange: no template with id 507 in content/prefabs.json"},
        {"a level that is not listed", "levels.json", [](Json& j) { j["levels"].erase(1); },
         "content/levels/seaside.json: this level is not listed in content/levels.json"},
        {"a piece of food without its collider", "templates/food.json",
         [](Json& j) {
             // These positions follow the order in food.json: the second child and, counted from
             // 0, its component 2. If that order changes, something else is removed and the
             // expected message does not appear.
             Json& parts = j["objects"][0]["children"][1]["components"];
             parts.erase(2);  // the Patty's BoxCollider
         },
         "content/templates/food.json: template \"Burger\": the breakable piece \"Patty\" needs a Rigidbody and a collider"},
    };
    ExpectEachRejected(cases);
}

TEST(ContentTest, CountsThatWouldExhaustMemoryAreNamedProblems) {
    // The limits have to apply while the figures are read. If the objects were made first, these
    // cases would use up the memory of the test run itself.
    const BrokenCase cases[] = {
        {"a billion customers", "upgrades/items.json", [](Json& j) { j[0]["customers"] = 1000000000; },
         "content/upgrades/items.json: /0/customers: expected an integer from 1 to 1000, got 1000000000"},
        {"a billion copies of a template", "prefabs.json", [](Json& j) { j["PrefabDataList"][0]["size"] = 1000000000; },
         "content/prefabs.json: /PrefabDataList/0/size: expected an integer from 0 to 1000, got 1000000000"},
        {"a pool too large in all", "prefabs.json",
         [](Json& j) {
             // A single entry may have a size of 1000, as the case above shows, so here it is the
             // sum over the catalogue that is refused.
             for (Json& entry : j["PrefabDataList"]) entry["size"] = 1000;
         },
         "content/prefabs.json: /PrefabDataList: the pool would make"},
        {"every int a look id", "scene.json",
         [](Json& j) {
             // This range holds 4294967296 ids, more than an int can count, so its width has to be
             // worked out in a wider type before it is compared with the limit.
             for (Json& c : j["objects"][0]["components"])
                 if (c["type"] == "CustomerManager") c["customerIDRange"] = {{"min", -2147483648LL}, {"max", 2147483647}};
         },
         "content/scene.json: /objects/0/components/11/customerIDRange: the range holds more than 1000 look ids (the limit)"},
    };
    ExpectEachRejected(cases);
}

TEST(ContentTest, ANumberBeyondADoubleIsANamedProblem) {
    ContentCopy copy;
    // The largest double is about 1.8e308. The number is written as text because a Json value
    // built from a double could not carry it.
    copy.Write("items.json", R"([{"icon": "burger", "id": 0, "sellPrice": 2e308}])");
    std::vector<std::string> problems;
    EXPECT_EQ(GameContent::Load(copy.Root(), problems), nullptr);
    // The whole list is compared, not just one entry. The menus still name items, and the
    // unreadable item file must not add an "unknown Item" for each of them.
    EXPECT_EQ(problems, std::vector<std::string>{"content/items.json: /0/sellPrice: the number 2e308 is beyond the range of a double"});
}

TEST(ContentTest, ProblemsOfSeveralFilesAreAllReported) {
    ContentCopy copy;
    // Breaks off in the middle of an object, so this file fails at parsing while the next one
    // parses and fails on a value.
    copy.Write("currencies.json", "[{\"currencyType\": \"Money\",");
    copy.Edit("upgrades/stamina.json", [](Json& j) { j[1]["maxStamina"] = 0; });
    // The first failure must not end the check: both files are expected in one list, which lets an
    // author mend them in one go.
    const std::vector<std::string> problems = GameContent::Check(copy.Root());
    EXPECT_TRUE(Mentions(problems, "content/currencies.json: invalid JSON")) << Lines(problems);
    EXPECT_TRUE(Mentions(problems, "content/upgrades/stamina.json: /1/maxStamina: expected an integer >= 1, got 0")) << Lines(problems);
}

// --- the open cases content settles ----------------------------------------

TEST(ContentTest, DuplicateIdsAreRejected) {
    // The problem is reported at the later holder of an id and names the earlier one: with items 0
    // and 2 both on id 1 it stands at /2/id. The 46 in the catalogue case is the place push_back
    // gives the new entry, so it moves when the catalogue grows.
    const BrokenCase cases[] = {
        {"two items with one id", "items.json", [](Json& j) { j[2]["id"] = j[0]["id"]; },
         "content/items.json: /2/id: item id 1 is given twice (first at /0)"},
        {"two catalogue entries with one id", "prefabs.json",
         [](Json& j) { j["PrefabDataList"].push_back({{"id", 3}, {"prefab", "Plate"}, {"size", 1}}); },
         "content/prefabs.json: /PrefabDataList/46/id: template id 3 is given twice (first at /PrefabDataList/1)"},
        {"two steps of a line with one id", "upgrades/stamina.json", [](Json& j) { j[3]["id"] = 2; },
         "content/upgrades/stamina.json: /3/id: step id 2 is given twice (first at /2)"},
        {"two levels with one id", "levels/rooftop.json", [](Json& j) { j["levelID"] = 1; },
         "content/levels/rooftop.json: /levelID: level id 1 is also the id of content/levels/diner.json"},
        {"two templates with one id", "templates/effects.json", [](Json& j) { j["objects"][2]["id"] = 800; },
         "content/templates/effects.json: /objects/2/id: a template with id 800 is already loaded"},
    };
    ExpectEachRejected(cases);
}

// A template id that no template carries would make the pool extend forever
// (or fail) the first time it is asked for; it is rejected when content loads.
TEST(ContentTest, ATemplateIdTheCatalogueLacksIsRejectedNamingTheTemplate) {
    ContentCopy copy;
    // The catalogue says 801 but the template carries 802.
    copy.Edit("templates/effects.json", [](Json& j) {
        // The object's id and its component's prefabID change together, so the template agrees
        // with itself and differs only from the catalogue.
        j["objects"][1]["id"] = 802;
        j["objects"][1]["components"][0]["prefabID"] = 802;
    });
    std::vector<std::string> problems;
    EXPECT_EQ(GameContent::Load(copy.Root(), problems), nullptr);
    // The entry's position is left out here; the template's name and both ids are looked for in
    // the joined text below.
    EXPECT_TRUE(Mentions(problems, "content/prefabs.json: /PrefabDataList/")) << Lines(problems);
    EXPECT_NE(Lines(problems).find("template \"LeaveStorm\" (content/templates/effects.json) carries prefabID 802, not 801"),
              std::string::npos)
        << Lines(problems);
}

// Breaks a rule across files: customers order two items, seats show one.
void GiveEverySeatOneOrderSlot(const ContentCopy& copy) {
    // A list with one slot is still well formed, so the file reads without a problem and only the
    // comparison with the menus fails. The tests below depend on that difference.
    copy.Edit("templates/restaurant.json", [](Json& j) {
        for (Json& c : j["objects"][0]["components"])
            if (c["type"] == "SitPoint") c["orderImages"] = Json::array({"Facing/Display/Slot0"});
    });
}

// A customer orders up to two different items; a seat that can show only one
// of them would hide an order, so such a seat is rejected.
TEST(ContentTest, ASeatWithFewerSlotsThanACustomersItemsIsRejected) {
    ContentCopy copy;
    GiveEverySeatOneOrderSlot(copy);
    std::vector<std::string> problems;
    EXPECT_EQ(GameContent::Load(copy.Root(), problems), nullptr);
    EXPECT_TRUE(Mentions(problems, "content/templates/restaurant.json: template \"Seat\": SitPoint has 1 order slot(s), but a "
                                   "customer may order 2 different items"))
        << Lines(problems);

    // With a single item on every menu one slot is enough.
    copy.Edit("upgrades/items.json", [](Json& j) {
        // A single entry of 100 percent also keeps the rule on the sum of the weights, so the
        // number of slots is the one thing that decides this load.
        for (Json& step : j) step["probabilities"] = Json::array({{{"name", "Burger"}, {"item", "Burger"}, {"percentage", 100}}});
    });
    // Emptied so that a failure of the second load is not printed with problems from the first.
    problems.clear();
    EXPECT_NE(GameContent::Load(copy.Root(), problems), nullptr) << Lines(problems);
}

// Content whose whole check passed when the game was built is loaded without
// the rules across files; each file must still read whole.
TEST(ContentTest, LoadingCheckedContentSkipsOnlyTheRulesAcrossFiles) {
    ContentCopy copy;
    GiveEverySeatOneOrderSlot(copy);
    std::vector<std::string> problems;
    // The full load has to refuse this copy first; otherwise the success of LoadChecked below
    // would show nothing about skipped rules.
    EXPECT_EQ(GameContent::Load(copy.Root(), problems), nullptr);
    problems.clear();
    EXPECT_NE(GameContent::LoadChecked(copy.Root(), problems), nullptr) << Lines(problems);

    // Not even valid JSON, so it fails while the file is read, a stage that LoadChecked keeps.
    copy.Write("upgrades/items.json", "[{\"name\": ");
    problems.clear();
    EXPECT_EQ(GameContent::LoadChecked(copy.Root(), problems), nullptr);
    EXPECT_TRUE(Mentions(problems, "content/upgrades/items.json")) << Lines(problems);
}

TEST(ContentTest, AnAnimatorTableNamesItsProblems) {
    AuthoredAnimator animator;
    // The table is filled in code and holds one mistake for each kind of problem: a follow-up
    // state that does not exist, a state given twice, a trigger leading nowhere and an unknown
    // default.
    animator.states = {{"Idle", Engine::MotionKind::Idle, true, 1.0f, ""},
                       {"Wave", Engine::MotionKind::Wave, false, 1.0f, "Rest"},
                       {"Idle", Engine::MotionKind::Sit, true, 1.0f, ""}};
    animator.triggers = {{"Walk", "Walking"}};
    animator.defaultState = "Dance";
    // The order is part of the check: states as they stand in the table, then triggers, then the
    // default state.
    EXPECT_EQ(animator.Problems(), (std::vector<std::string>{"state \"Wave\" goes on to unknown state \"Rest\"",
                                                              "state \"Idle\" is given twice",
                                                              "trigger \"Walk\" leads to unknown state \"Walking\"",
                                                              "default state \"Dance\" is not a state"}));
}

TEST(ContentTest, ClipsAndPicturesThePlatformLacksAreNamedWhenKnown) {
    PlatformAssets platform;
    // Two clips only, so the others in the sound table count as missing; "Throw" stands for them
    // in the check below.
    platform.clips = {"bg", "MoneyEarn"};
    platform.pictures = Real().Pictures();
    // The picture must be in the list, because erasing the end position is undefined behaviour.
    // Renaming it in the content means renaming it here.
    platform.pictures.erase(std::find(platform.pictures.begin(), platform.pictures.end(), "sushi"));
    // The same folder passes the check without a platform list in the first test, so what is
    // reported here comes from the list alone.
    const std::vector<std::string> problems = GameContent::Check(RealContent(), platform);
    EXPECT_TRUE(Mentions(problems, "content/sounds.json: /audios/2/clip: the platform makes no sound clip \"Throw\"")) << Lines(problems);
    EXPECT_TRUE(Mentions(problems, "content/pictures.json: /pictures/7: the platform paints no picture \"sushi\"")) << Lines(problems);
}

// --- the scene -------------------------------------------------------------

class SceneTest : public ::testing::Test {
protected:
    // The world goes while the folder its storage was opened in still exists.
    void TearDown() override { world.reset(); }
    // Builds the real scene; the first frame runs the start-up sequence.
    GameManager& Boot(const std::function<void(Engine::PreferenceStore&)>& prefs = {}) {
        // A second Boot in one test replaces the world, and pointers and references taken from the
        // earlier one are then no longer valid. The data folder stays the same for all Boots of a
        // test.
        world = std::make_unique<Engine::World>(7);
        world->GetLog().echo = false;
        world->GetLog().StartCapture();
        world->System<Engine::Storage>().Open(dataDir.Path());
        // Runs after the storage is open and before the scene is built, so start-up already finds
        // these values. Set after Boot, they would come too late to choose the first restaurant.
        if (prefs) prefs(world->System<Engine::Storage>().Prefs());
        GameManager& game = GameContent::BuildScene(*world, Real());
        world->Step(kFrame);
        return game;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) world->Step(kFrame);
    }

    const TestSupport::TemporaryFolder dataDir{"content-scene"};
    std::unique_ptr<Engine::World> world;
};

TEST_F(SceneTest, TheManagersGetTheContentsTables) {
    GameManager& game = Boot();
    const GameDatabase& db = Real();
    // Compares addresses: the pool reads the database's own catalogue and not a copy, so the
    // database must outlive the game. The static one in Real does.
    EXPECT_EQ(game.PoolManager().prefabData, &db.Catalogue());
    EXPECT_EQ(game.LevelManager().levels, db.Levels());
    EXPECT_EQ(game.UpgradeManager().ItemUpgrades(), db.ItemUpgrades());
    EXPECT_EQ(game.UpgradeManager().StaminaUpgrades(), db.StaminaUpgrades());
    EXPECT_EQ(game.UpgradeManager().DishwasherUpgrades(), db.DishwasherUpgrades());
    EXPECT_EQ(game.EconomyManager().currencies, db.Currencies());
    // Ends the test here on null, since the next line reads through the pointer.
    ASSERT_NE(game.AudioManager().sounds, nullptr);
    EXPECT_EQ(game.AudioManager().sounds->audios.size(), db.SoundTable().size());
    EXPECT_NE(game.UIManager().inGameUI, nullptr);
    EXPECT_NE(game.UIManager().tutorialUI, nullptr);
    EXPECT_EQ(game.UIManager().stateUis.size(), 4u);
}

TEST_F(SceneTest, StartUpReachesTheMenuWithTheFirstRestaurantBuilt) {
    GameManager& game = Boot();
    EXPECT_EQ(game.CurrentState(), GameState::Menu);
    LevelManager& levels = game.LevelManager();
    EXPECT_EQ(levels.currentLevel, Real().Levels()[0]);
    // The number shown for the first restaurant is 1, although it stands at index 0 of the list.
    EXPECT_EQ(levels.CurrentLevel(), 1);
    EXPECT_GT(levels.TargetDollar(), 0);

    const CustomerManager& customers = game.CustomerManager();
    std::size_t seats = 0;
    for (const ObjectData& object : levels.currentLevel->levelData) seats += object.prefabID == 300;
    EXPECT_EQ(customers.SitPoints().size(), seats);
    // The number of first customers is left open between one and a full house, so the test does
    // not depend on how many take a seat.
    EXPECT_GE(customers.CurrentBehaviors().size(), 1u);
    EXPECT_LE(customers.CurrentBehaviors().size(), seats);

    ASSERT_NE(levels.CurrentPlayer(), nullptr);
    EXPECT_NE(levels.CurrentPlayer()->CurrentPlate(), nullptr) << "the first plate is in hand";
    EXPECT_NE(levels.CurrentSpline(), nullptr);
    EXPECT_NE(levels.CurrentDishwasher(), nullptr);
}

TEST_F(SceneTest, AMenuStepThatOpensARestaurantBuildsIt) {
    // Remains -1 if no step opens the restaurant, which the assertion below catches before a game
    // is started with it.
    int opening = -1;
    for (const ItemUpgrade* step : Real().ItemUpgrades())
        if (step->environmentId == 2) {
            // The first match is the step that opens the restaurant; later steps can carry the
            // same environment id.
            opening = step->id;
            break;
        }
    ASSERT_GE(opening, 0);
    GameManager& game = Boot([&](Engine::PreferenceStore& prefs) { prefs.SetInt("ItemUpgradeLevel", opening); });
    // The environment id serves as an index counted from 0, so id 2 means the third restaurant.
    EXPECT_EQ(game.LevelManager().currentLevel, Real().Levels()[2]);
    EXPECT_EQ(game.CustomerManager().SitPoints().size(), 6u);
}

// The count of an order slot is part of the order card: a text of the card's
// own canvas, drawn after (over) its slot and hidden with the card. A 3D text
// would be drawn with the scene, under the card, and stay when it is hidden.
TEST_F(SceneTest, OrderCountsAreDrawnOnTheirCardAndLeaveWithIt) {
    GameManager& game = Boot();
    const std::vector<SitPoint*>& seats = game.CustomerManager().SitPoints();
    // With no seats the loop would pass without having checked anything.
    ASSERT_FALSE(seats.empty());
    for (const SitPoint* seat : seats) {
        ASSERT_NE(seat->displayCanvas, nullptr);
        for (Engine::Image* slot : seat->orderImages) {
            // The count's label is expected as the slot's first child, so the template must keep
            // it in front of other children.
            ASSERT_GT(slot->GetTransform().ChildCount(), 0u);
            Engine::GameObject& label = slot->GetTransform().GetChild(0)->GetGameObject();
            const Engine::Text* count = label.GetComponentInChildren<Engine::Text>(true);
            ASSERT_NE(count, nullptr) << label.Name();
            EXPECT_EQ(label.GetComponentInChildren<Engine::Text3D>(true), nullptr) << label.Name();
            // Looks for the nearest canvas above the text. Another canvas in between would make
            // the text hide and sort apart from its card, and fails here.
            EXPECT_EQ(count->GetGameObject().GetComponentInParent<Engine::Canvas>(), seat->displayCanvas);
        }
    }
}

// Every loose piece a crash can make (plate shards, food parts) is on the
// pieces' own layer, which meets everything but itself.
TEST_F(SceneTest, CrashPiecesAreOnALayerThatMeetsTheWorldButNotItself) {
    Boot();
    const int debris = world->GetLayers().NameToLayer("Debris");
    // The scene gives the layer a name and the code uses a fixed number; both must mean the same
    // layer.
    ASSERT_EQ(debris, GameLayers::kDebris);
    const auto pieces = world->FindObjectsOfType<BreakablePiece>(true);
    // Guards the loop below against passing on an empty or nearly empty list.
    ASSERT_GT(pieces.size(), 50u);
    for (const BreakablePiece* piece : pieces)
        EXPECT_EQ(piece->GetGameObject().layer, debris) << piece->GetGameObject().Name();
    const auto& physics = world->System<Engine::PhysicsWorld>();
    // Goes through all 32 layers: the pair of the layer with itself must be ignored, and each of
    // the other 31 pairs must collide.
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_EQ(physics.GetIgnoreLayerCollision(debris, layer), layer == debris) << layer;
}

// At the turns the plates cross between the two belts: the strip between them
// ends before the turns, so no plate passes through it, in every restaurant.
TEST_F(SceneTest, PlatesRideOverTheBeltsCentreStripInEveryRestaurant) {
    constexpr float kPlateRadius = 0.45f;
    // Entry n is the menu step that first opens restaurant n. The first one is open from step 0.
    std::vector<int> openings = {0};
    // The last index so far is size minus 1, so a step is added only when its restaurant goes
    // beyond it. With {0} in the list, the first step of restaurant 1 is added and the following
    // steps of restaurant 1 are skipped. This counts on restaurants opening one after another.
    for (const ItemUpgrade* step : Real().ItemUpgrades())
        if (step->environmentId > static_cast<int>(openings.size()) - 1) openings.push_back(step->id);
    ASSERT_EQ(openings.size(), Real().Levels().size());
    for (const int step : openings) {
        SCOPED_TRACE("menu step " + std::to_string(step));
        // Each pass has its own world, so the strip and the path must be looked up again below.
        GameManager& game = Boot([&](Engine::PreferenceStore& prefs) { prefs.SetInt("ItemUpgradeLevel", step); });
        const Engine::MeshRenderer* strip = nullptr;
        for (const Engine::MeshRenderer* mesh : world->FindObjectsOfType<Engine::MeshRenderer>())
            if (mesh->GetGameObject().Name() == "Island") strip = mesh;
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(strip->Shape());
        const Engine::Transform& t = strip->GetGameObject().GetTransform();
        // Half the strip's size in world units, measured along the world axes. That fits as long
        // as the strip is not turned away from them.
        const glm::vec3 half = t.LossyScale() * strip->Shape()->size * 0.5f;
        const glm::vec3 centre = t.Position();
        const Engine::SplineComputer* path = game.LevelManager().CurrentSpline();
        ASSERT_NE(path, nullptr);
        const double length = path->CalculateLength();
        // Samples the path every 0.05 units, a ninth of the plate's radius, so a crossing can
        // hardly fall between two samples.
        for (double d = 0.0; d <= length; d += 0.05) {
            // The spline is evaluated by percent, so the distance is converted first; that keeps
            // the samples evenly spaced.
            const glm::vec3 p = path->EvaluatePosition(path->DistanceToPercent(d));
            // The nearest point of the strip's footprint to the plate's centre.
            const float nx = std::clamp(p.x, centre.x - half.x, centre.x + half.x);
            const float nz = std::clamp(p.z, centre.z - half.z, centre.z + half.z);
            // Zero while the plate's centre is over the strip. With an edge at x = 1 and a plate
            // at x = 1.3 level with it, the gap is 0.3, less than the radius, so the plate reaches
            // over the edge.
            const float gap = std::hypot(p.x - nx, p.z - nz);
            // A plate is clear of the strip if it is far enough to the side or rides at least as
            // high as the strip's top; one of the two is enough.
            if (gap >= kPlateRadius || p.y >= centre.y + half.y) continue;
            ADD_FAILURE() << "a plate passes through the strip at distance " << d << " of " << length;
            // One failure for each restaurant is enough; the neighbouring samples would only
            // repeat it.
            break;
        }
    }
}

// A day of the real content played by tapping the field twice a second ends
// in a result, and the day's earnings reach the wallet.
TEST_F(SceneTest, ADayPlaysToItsResult) {
    GameManager& game = Boot([](Engine::PreferenceStore& prefs) {
        prefs.SetString("TutorialPlayed", "YES");
        prefs.SetInt("TermsAndPrivacyAccepted", 1);
    });
    // The state must change as the event is raised. If it did not, the loop below would not run at
    // all and the assertion after it would fail.
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    const Engine::Screen& screen = world->GetScreen();
    const glm::vec2 field(screen.width * 0.5f, screen.height * 0.45f);
    // At most 14400 frames, 240 seconds of play, so a day that never ends fails the test instead
    // of hanging it.
    for (int frame = 0; frame < 60 * 240 && game.CurrentState() == GameState::InGame; ++frame) {
        if (frame % 30 == 0) world->GetInput().QueueTap(field);
        world->Step(kFrame);
    }
    // Separates a finished day from one that ran into the frame limit; the sums below mean
    // something only for a finished one.
    ASSERT_TRUE(game.CurrentState() == GameState::Win || game.CurrentState() == GameState::Fail);
    EXPECT_GT(game.LevelManager().CurrentEarnedDollar(), 0) << "customers were served and paid";
    // The exact match holds because the data folder is new and the wallet starts empty, and
    // because nothing is spent during the day.
    EXPECT_EQ(game.EconomyManager().Amount(CurrencyType::Money), game.LevelManager().CurrentEarnedDollar());
    // Either result is accepted, but it must agree with the sums: earning exactly the target is a
    // win, one less is a fail.
    EXPECT_EQ(game.CurrentState() == GameState::Win,
              game.LevelManager().CurrentEarnedDollar() >= game.LevelManager().TargetDollar());
}

}  // namespace
}  // namespace Tovara::Registry
