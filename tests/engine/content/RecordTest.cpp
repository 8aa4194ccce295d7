/*
 * Turns JSON text into plain structs through RecordLoader and checks both the values and the exact
 * problems reported. The registry drives this: the loader knows only the fields, bases, limits and
 * assets declared there, which the fixture does through Register. A result carries its value and
 * its errors together. LoadRecords and LoadRecord read from the content folder, while ParseRecords
 * takes the text directly. Some tests use a registry of their own to see what it refuses or finds
 * incomplete.
 */
#include <gtest/gtest.h>

#include "ContentFixtures.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/RecordLoader.h"
#include "engine/content/TemplateLibrary.h"

using namespace ContentFixtures;

namespace {

// Not declared to any registry here, so the loader has nothing to read it by.
struct Unregistered {
    int a = 0;
};

// Members are initialised in the order they are declared: assets needs the folder's root, and
// loader needs both the registry and assets. Reordering them would hand over objects that do not
// exist yet.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { Register(registry); }
    TempContent content;
    Engine::AssetDatabase assets{content.Root()};
    Engine::ComponentRegistry registry;
    Engine::RecordLoader loader{registry, &assets};
};

TEST_F(RecordTest, DerivedRecordsCarryBaseFieldsNestedListsAndAssets) {
    content.Write("upgrades/items.json", R"([
        {"id": 0, "price": 0, "targetDollarMultiplier": 1.5, "orders": [{"itemID": 1}, {"itemID": 2, "count": 3}]},
        {"id": 1, "price": 50, "changeEnvironment": "Beach"}])");
    auto result = loader.LoadRecords<ItemUpgrade>("upgrades/items.json");
    ASSERT_EQ(result.errors, std::vector<std::string>{});
    ASSERT_EQ(result.value.size(), 2u);
    const ItemUpgrade& first = result.value[0];
    EXPECT_EQ(first.id, 0);
    EXPECT_EQ(first.targetDollarMultiplier, 1.5f);
    ASSERT_EQ(first.orders.size(), 2u);
    EXPECT_EQ(first.orders[0].itemID, 1);
    // The file gives no count for this order, so this is the default; the next one states 3.
    EXPECT_EQ(first.orders[0].count, 1);
    EXPECT_EQ(first.orders[1].itemID, 2);
    EXPECT_EQ(first.orders[1].count, 3);
    EXPECT_FALSE(first.changeEnvironment);
    const ItemUpgrade& second = result.value[1];
    EXPECT_EQ(second.id, 1);
    EXPECT_EQ(second.price, 50);
    // "Beach" is the second sprite in the shared list, and the reference holds that element's
    // address, not a copy.
    EXPECT_EQ(second.changeEnvironment.Get(), &Sprites()[1]);

    // The base type's own registration is untouched by the derived ones.
    const Engine::TypeInfo* stamina = registry.FindType("StaminaUpgrade");
    ASSERT_NE(stamina, nullptr);
    std::vector<std::string> names;
    for (const auto& f : stamina->fields) names.push_back(f->name);
    // The base's fields come first, then the type's own in the order they were declared.
    EXPECT_EQ(names, (std::vector<std::string>{"id", "price", "maxStamina", "regenSpeed"}));
    EXPECT_EQ(registry.FindType("Upgrade")->fields.size(), 2u);
}

// The top level is one object instead of a list, so the result's value is the record itself.
TEST_F(RecordTest, ASingleRecordFile) {
    content.Write("stamina.json", R"({"id": 2, "price": 80, "maxStamina": 12, "regenSpeed": 0.5})");
    auto result = loader.LoadRecord<StaminaUpgrade>("stamina.json");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    EXPECT_EQ(result.value.id, 2);
    EXPECT_EQ(result.value.price, 80);
    EXPECT_EQ(result.value.maxStamina, 12);
    EXPECT_EQ(result.value.regenSpeed, 0.5f);
}

TEST_F(RecordTest, AFileWithProblemsGivesNoRecordsAndNamesEveryProblem) {
    content.Write("upgrades/items.json", R"([
        {"id": 0, "price": 10},
        {"price": -5, "orders": [{"itemID": 1, "count": 0}], "changeEnvironment": "Moon"}])");
    auto result = loader.LoadRecords<ItemUpgrade>("upgrades/items.json");
    // Record 0 has no problem, but one bad record is enough to withhold the whole list.
    EXPECT_TRUE(result.value.empty());
    // Problems found in the keys follow the order of the text; the missing id comes last, as it
    // belongs to the record as a whole. The 1 in each path is the second record, counted from 0.
    EXPECT_EQ(result.errors, (std::vector<std::string>{
                                 "content/upgrades/items.json: /1/price: expected an integer >= 0, got -5",
                                 "content/upgrades/items.json: /1/orders/0/count: expected an integer >= 1, got 0",
                                 "content/upgrades/items.json: /1/changeEnvironment: unknown Sprite \"Moon\"",
                                 "content/upgrades/items.json: /1: missing required field \"id\" of ItemUpgrade",
                             }));
}

TEST_F(RecordTest, ShapeAndFileProblems) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // The path narrows with the problem: none when the whole document has the wrong shape, "/1"
    // for the second record, "/0/Price" for one key. Names are case-sensitive, so "Price" does not
    // set price, and the message lists the names that would.
    const Case cases[] = {
        {R"({"id": 1})", "content/r.json: expected a list of ItemUpgrade, got {\"id\":1}"},
        {R"([{"id": 1}, 7])", "content/r.json: /1: expected an object (ItemUpgrade), got 7"},
        {R"([{"id": 1, "Price": 3}])",
         "content/r.json: /0/Price: unknown field of ItemUpgrade (fields: id, price, targetDollarMultiplier, orders, changeEnvironment)"},
        {R"([{"id": 1,}])", "content/r.json: invalid JSON: line 1, column 11: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {R"([{"id": 1, "id": 2}])", "content/r.json: /0/id: this key is given twice in one object"},
    };
    for (const Case& c : cases) {
        // Every pass rewrites the same file, so the loader has to read it again each time; a
        // cached text would give the previous row's message.
        content.Write("r.json", c.text);
        auto result = loader.LoadRecords<ItemUpgrade>("r.json");
        EXPECT_EQ(result.errors, std::vector<std::string>{c.expected}) << c.text;
        EXPECT_TRUE(result.value.empty());
    }
    auto missing = loader.LoadRecords<ItemUpgrade>("nope.json");
    EXPECT_EQ(missing.errors, std::vector<std::string>{"content/nope.json: cannot read the file"});
}

TEST_F(RecordTest, RecordFilesCannotReferToSceneObjects) {
    // Nothing is written to disk: the first argument only names the source in messages, which is
    // why it already includes "content/".
    auto result = loader.ParseRecords<Seat>("content/seats.json", R"([{"point": "Body/Seat", "label": "a"}])");
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"content/seats.json: /0/point: references to objects are allowed only in templates and scenes"});
}

TEST_F(RecordTest, UnregisteredTypesAreReportedNotGuessed) {
    auto result = loader.ParseRecords<Unregistered>("u.json", R"([{"a": 1}])");
    ASSERT_EQ(result.errors.size(), 1u);
    // Only parts of the message are compared, which leaves the text between them free.
    EXPECT_NE(result.errors[0].find("u.json: /0: record type"), std::string::npos) << result.errors[0];
    EXPECT_NE(result.errors[0].find("Unregistered is not registered"), std::string::npos) << result.errors[0];

    struct Holder {
        Unregistered inner;
        Ease ease = Ease::Linear;
    };
    Engine::ComponentRegistry lonely;
    lonely.Record<Holder>("Holder").Field("inner", &Holder::inner).Field("ease", &Holder::ease);
    // Neither Unregistered nor Ease is known to this registry, so each of the two fields counts as
    // one problem. Declaring Holder did not throw: unknown field types surface in Verify, which
    // leaves room to register them after the type that uses them.
    EXPECT_EQ(lonely.Verify().size(), 2u);
    EXPECT_TRUE(registry.Verify().empty());
}

TEST_F(RecordTest, DeclaringTwiceOrOutOfOrderIsAProgrammingError) {
    Engine::ComponentRegistry r;
    auto order = r.Record<Order>("Order").Field("itemID", &Order::itemID);
    // The field name alone has to be unique; pointing at a different member does not help.
    EXPECT_THROW(order.Field("itemID", &Order::count), std::logic_error);
    // Type names are unique too: "Order" is taken, although Upgrade is another C++ type.
    EXPECT_THROW(r.Record<Upgrade>("Order"), std::logic_error);
    EXPECT_THROW(r.Record<ItemUpgrade>("ItemUpgrade").Base<Upgrade>(), std::logic_error);  // base not registered
    r.Record<Upgrade>("Upgrade").Field("id", &Upgrade::id);
    auto stamina = r.Record<StaminaUpgrade>("StaminaUpgrade").Field("maxStamina", &StaminaUpgrade::maxStamina);
    EXPECT_THROW(stamina.Base<Upgrade>(), std::logic_error);  // Base must come first
    // Templates use the key "type" to say which component an entry is, so a component field cannot
    // have that name.
    EXPECT_THROW(r.Component<Hand>("Hand").Field("type", &Hand::presses), std::logic_error);
}

TEST_F(RecordTest, TemplatesAreAssetsRecordsCanName) {
    struct PrefabData {
        int id = 0;
        Engine::AssetRef<const Engine::Template> prefab;
        int size = 1;
    };
    Engine::TemplateLibrary library(registry);
    ASSERT_TRUE(library.LoadText("t.json", R"({"objects": [{"name": "Plate"}]})").empty());
    // Types can still be added after the loader was built on this registry. The lambda refers to
    // the local library, while the registry belongs to the fixture and lives longer, so no
    // template may be looked up once this body has ended.
    registry.Assets<const Engine::Template>("Template", [&library](std::string_view name) { return library.Find(name); });
    registry.Record<PrefabData>("PrefabData")
        .Field("id", &PrefabData::id)
        .Field("prefab", &PrefabData::prefab, Engine::Required())
        .Field("size", &PrefabData::size, Engine::AtLeast(1));
    auto ok = loader.ParseRecords<PrefabData>("p.json", R"([{"id": 3, "prefab": "Plate", "size": 4}])");
    ASSERT_TRUE(ok.Ok()) << ok.errors.front();
    // The record points at the library's own template, so it must not outlive the library.
    EXPECT_EQ(ok.value[0].prefab.Get(), library.Find("Plate"));
    auto bad = loader.ParseRecords<PrefabData>("p.json", R"([{"id": 4, "prefab": "Cup", "size": 0}])");
    // Both problems of the one record are reported, in the order of its keys; the first does not
    // stop the check of the second.
    EXPECT_EQ(bad.errors, (std::vector<std::string>{"p.json: /0/prefab: unknown Template \"Cup\"",
                                                    "p.json: /0/size: expected an integer >= 1, got 0"}));
}

}  // namespace
