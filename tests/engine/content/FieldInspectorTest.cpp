/*
 * Reads and writes the fields of a live component as text through FieldInspector. The fixture
 * registers the types, loads one template, instantiates it in a world and keeps pointers to the
 * root object and its Plate. The tests then list values or set them by field name and compare with
 * the real members. Object references are written as paths starting from the plate's own object.
 */
#include <gtest/gtest.h>

#include <map>

#include "ContentFixtures.h"
#include "engine/content/FieldInspector.h"
#include "engine/content/TemplateLibrary.h"

using namespace ContentFixtures;

namespace {

class FieldInspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before LoadText, because the template names component types and a sprite that
        // are looked up in the registry. If the load fails, the ASSERT ends SetUp and GoogleTest
        // skips the test body, so the null pointers are not used.
        Register(registry);
        ASSERT_TRUE(library.LoadText("t.json", R"({"objects": [{"name": "Plate",
            "components": [{"type": "Plate", "speed": 8, "ease": "OutBack", "itemHolder": "Body/Holder",
                            "orders": [{"itemID": 4}], "icon": "Burger",
                            "onComplete": [{"target": "Body/Hand", "method": "Hand.Press"}]}],
            "children": [{"name": "Body", "children": [{"name": "Holder"}, {"name": "Hand", "components": [{"type": "Hand"}]}]},
                         {"name": "Spare", "components": [{"type": "Hand"}]}]}]})")
                        .empty());
        root = library.Instantiate("Plate", world);
        plate = root->GetComponent<Plate>();
    }
    // Keyed by name, so the value checks do not depend on field order.
    std::map<std::string, std::string> Values() const {
        std::map<std::string, std::string> values;
        for (const auto& view : inspector.List(*plate)) values[view.name] = view.value;
        return values;
    }

    // The library and the inspector are constructed with this registry while it is still empty and
    // see the types added later, so it has to be declared before them and outlive them.
    Engine::ComponentRegistry registry;
    Engine::TemplateLibrary library{registry};
    Engine::FieldInspector inspector{registry};
    Engine::World world;
    Engine::GameObject* root = nullptr;
    Plate* plate = nullptr;
};

TEST_F(FieldInspectorTest, ListsEveryDeclaredFieldWithItsCurrentValue) {
    const auto views = inspector.List(*plate);
    ASSERT_EQ(views.size(), registry.FindType("Plate")->fields.size());
    EXPECT_EQ(views[0].name, "speed");
    EXPECT_EQ(views[0].type, "float");
    auto values = Values();
    // Values are JSON text: a float keeps its decimal point, strings keep their quotes and an
    // unset pointer is null. In orders, the count of 1 is the default, since the template gives
    // only the itemID.
    EXPECT_EQ(values["speed"], "8.0");
    EXPECT_EQ(values["ease"], "\"OutBack\"");
    EXPECT_EQ(values["itemHolder"], "\"Body/Holder\"");
    EXPECT_EQ(values["hand"], "null");
    EXPECT_EQ(values["orders"], R"([{"itemID":4,"count":1}])");
    EXPECT_EQ(values["icon"], "\"Burger\"");
    EXPECT_EQ(values["onComplete"], "\"1 listener\"");
    plate->speed = 3.5f;
    // The byte c3 opens a two-byte UTF-8 character whose second byte is absent. The listing shows
    // the replacement character, bytes ef bf bd, so its text stays valid UTF-8.
    plate->label = "caf\xc3";  // cut in the middle of a character
    auto changed = Values();
    EXPECT_EQ(changed["speed"], "3.5");
    EXPECT_EQ(changed["label"], "\"caf\xef\xbf\xbd\"");
}

TEST_F(FieldInspectorTest, SetsFieldsFromTextAndRejectsBadValuesWithoutChangingAnything) {
    // Set returns the list of problems, so an empty one means the value was stored.
    EXPECT_TRUE(inspector.Set(*plate, "speed", "12.5").empty());
    EXPECT_EQ(plate->speed, 12.5f);
    EXPECT_TRUE(inspector.Set(*plate, "ease", "OutQuad").empty());  // bare words are strings
    EXPECT_EQ(plate->ease, Ease::OutQuad);

    EXPECT_EQ(inspector.Set(*plate, "speed", "\"fast\""), std::vector<std::string>{"Plate: /speed: expected a number, got \"fast\""});
    EXPECT_EQ(plate->speed, 12.5f);
    // The first order is valid and the second is not, yet the old list with itemID 4 stays whole:
    // a value is taken completely or not at all.
    EXPECT_EQ(inspector.Set(*plate, "orders", R"([{"itemID": 7}, {"itemID": 8, "count": 0}])"),
              std::vector<std::string>{"Plate: /orders/1/count: expected an integer >= 1, got 0"});
    ASSERT_EQ(plate->orders.size(), 1u);
    EXPECT_EQ(plate->orders[0].itemID, 4);
    EXPECT_EQ(inspector.Set(*plate, "sped", "1"), std::vector<std::string>{"Plate: /sped: unknown field of Plate"});
}

TEST_F(FieldInspectorTest, SetsReferencesAndEventsOnTheLiveHierarchy) {
    Hand* hand = root->GetTransform().Find("Body")->Find("Hand")->GetGameObject().GetComponent<Hand>();
    Hand* spare = root->GetTransform().Find("Spare")->GetGameObject().GetComponent<Hand>();
    EXPECT_TRUE(inspector.Set(*plate, "hand", "Body/Hand").empty());
    EXPECT_EQ(plate->hand, hand);
    // The object exists but carries no Hand, so the path alone is not enough, and the earlier
    // reference is kept.
    EXPECT_EQ(inspector.Set(*plate, "hand", "Body/Holder"),
              std::vector<std::string>{"Plate: /hand: object at path \"Body/Holder\" has no such component"});
    EXPECT_EQ(plate->hand, hand);
    // "." stands for the object that carries the plate.
    EXPECT_TRUE(inspector.Set(*plate, "points", R"([".", "Spare"])").empty());
    EXPECT_EQ(plate->points, (std::vector<Engine::Transform*>{&root->GetTransform(), &spare->GetTransform()}));

    EXPECT_TRUE(inspector.Set(*plate, "onComplete", R"([{"target": "Spare", "method": "Hand.Press"}])").empty());
    plate->onComplete.Invoke();
    EXPECT_EQ(spare->presses, 1);
    EXPECT_EQ(hand->presses, 0);  // the authored listener was replaced
}

}  // namespace
