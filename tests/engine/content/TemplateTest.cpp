/*
 * Checks that JSON templates and scenes become live objects with their values, references and
 * events in place. The fixture registers the types and loads one large plate template, and the
 * tests then instantiate copies into a World and compare them with the text. Several tests load
 * further templates into the same library, next to the plate. Plate's record of what Awake saw
 * shows that fields, references and listeners are filled in before Awake, and that Awake waits
 * while an object is inactive.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "ContentFixtures.h"
#include "engine/content/TemplateLibrary.h"

using namespace ContentFixtures;
using Engine::GameObject;
using Engine::Transform;

namespace {

// Paths here start at the object that holds the component, so "Body/Holder" is a grandchild of the
// root and "." is the root itself. The second order leaves out count on purpose, to exercise the
// default. Both the name "Plate" and the id 3 are used later to instantiate it.
const char* kPlateTemplate = R"({"objects": [{
  "name": "Plate", "id": 3, "tag": "Plate", "layer": "UI",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
  "components": [
    {"type": "Plate", "speed": 8, "count": 4, "weight": 0.25, "fragile": true, "label": "blue plate",
     "ease": "OutBack", "size": [1, 2], "offset": [0, 1, 0], "colour": "#ff000080", "tilt": [90, 0, 0], "limit": 6,
     "weights": [0.5, 1], "orders": [{"itemID": 4, "count": 2}, {"itemID": 5}],
     "seats": [{"point": "Body/Holder", "label": "first"}],
     "points": ["Body", "Body/Holder", "."],
     "itemHolder": "Body/Holder", "body": "Body", "hand": "Body/Hand", "icon": "Burger",
     "onComplete": [{"target": "Body/Hand", "method": "Hand.Press"}]}
  ],
  "children": [
    {"name": "Body", "children": [
      {"name": "Holder", "transform": {"position": [0, 0.5, 0]}},
      {"name": "Hand", "transform": {"childCapacity": 3}, "components": [{"type": "Hand"}]}
    ]},
    {"name": "Hidden", "active": false, "components": [{"type": "Hand", "enabled": false}]}
  ]}]})";

// Finds a child, or a grandchild when b is given. A missing step gives null, and many callers
// dereference the result at once, so a wrong path there crashes the test instead of failing an
// expectation.
Transform* Child(GameObject& root, const std::string& a, const std::string& b = "") {
    Transform* t = root.GetTransform().Find(a);
    return t && !b.empty() ? t->Find(b) : t;
}

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library was constructed with the registry while it was still empty, so the types
        // have to be registered before any text that names them is loaded.
        Register(registry);
        ASSERT_EQ(library.LoadText("content/templates/plate.json", kPlateTemplate), std::vector<std::string>{});
    }
    Engine::ComponentRegistry registry;
    // Declared after the registry it is built on, so it is also destroyed before it.
    Engine::TemplateLibrary library{registry};
    Engine::World world;
};

TEST_F(TemplateTest, CopiesCarryEveryAuthoredValue) {
    GameObject* root = library.Instantiate("Plate", world);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Plate");
    EXPECT_EQ(root->tag, "Plate");
    // The layer is authored by name: "UI" becomes number 5.
    EXPECT_EQ(root->layer, 5);
    EXPECT_EQ(root->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(root->GetTransform().LocalScale(), glm::vec3(2));
    // The authored childCapacity of 3 is a reservation, not a child count, and a vector may
    // reserve more than it is asked for, hence at least.
    EXPECT_GE(Child(*root, "Body", "Hand")->Children().capacity(), 3u);
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1 instead of comparing components.
    EXPECT_NEAR(std::abs(glm::dot(root->GetTransform().LocalRotation(), glm::quat(glm::radians(glm::vec3(0, 90, 0))))), 1.0f, 1e-6f);

    const Plate& p = *root->GetComponent<Plate>();
    EXPECT_EQ(p.speed, 8.0f);
    EXPECT_EQ(p.count, 4);
    EXPECT_EQ(p.weight, 0.25);
    EXPECT_TRUE(p.fragile);
    EXPECT_EQ(p.label, "blue plate");
    EXPECT_EQ(p.ease, Ease::OutBack);
    EXPECT_EQ(p.size, glm::vec2(1, 2));
    EXPECT_EQ(p.offset, glm::vec3(0, 1, 0));
    // The last hex pair is alpha: 80 is 128 in decimal, and 128 / 255 is about 0.502.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(p.colour, glm::vec4(1, 0, 0, 128.0f / 255.0f), 1e-6f)));
    // The authored degrees went into a quaternion and are turned back into angles here, so the
    // tolerance is wider than for plain values.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(glm::degrees(glm::eulerAngles(p.tilt)), glm::vec3(90, 0, 0), 1e-3f)));
    EXPECT_EQ(p.limit, 6);
    EXPECT_EQ(p.weights, (std::vector<float>{0.5f, 1.0f}));
    ASSERT_EQ(p.orders.size(), 2u);
    EXPECT_EQ(p.orders[0].itemID, 4);
    EXPECT_EQ(p.orders[0].count, 2);
    EXPECT_EQ(p.orders[1].itemID, 5);
    EXPECT_EQ(p.orders[1].count, 1);  // the C++ default where content is silent
    // Compares addresses: the reference leads to the shared sprite itself, not to a copy with an
    // equal name.
    EXPECT_EQ(p.icon.Get(), &Sprites()[0]);
    EXPECT_EQ(p.icon.Name(), "Burger");

    Transform* holder = Child(*root, "Body", "Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->LocalPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(p.itemHolder, holder);
    EXPECT_EQ(p.body, &Child(*root, "Body")->GetGameObject());
    EXPECT_EQ(p.hand, Child(*root, "Body", "Hand")->GetGameObject().GetComponent<Hand>());
    EXPECT_EQ(p.points, (std::vector<Transform*>{Child(*root, "Body"), holder, &root->GetTransform()}));
    ASSERT_EQ(p.seats.size(), 1u);
    EXPECT_EQ(p.seats[0].point, holder);
    EXPECT_EQ(p.seats[0].label, "first");

    // Active state belongs to the object and enabled state to the component; the template switches
    // off both, and each is checked on its own.
    GameObject& hidden = Child(*root, "Hidden")->GetGameObject();
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_FALSE(hidden.GetComponent<Hand>()->Enabled());
}

TEST_F(TemplateTest, ManyCopiesAreIndependentAndAwakeSeesCompleteFields) {
    std::vector<GameObject*> copies;
    // Uses the authored id 3, where the other tests look templates up by name.
    for (int i = 0; i < 5; ++i) copies.push_back(library.Instantiate(3, world));
    for (GameObject* copy : copies) {
        Plate& p = *copy->GetComponent<Plate>();
        EXPECT_TRUE(p.awoken);
        EXPECT_EQ(p.speedAtAwake, 8.0f);
        EXPECT_EQ(p.holderAtAwake, Child(*copy, "Body", "Holder"));
        EXPECT_EQ(p.handAtAwake, Child(*copy, "Body", "Hand")->GetGameObject().GetComponent<Hand>());
        // The single onComplete entry is already wired when Awake runs, so a component may invoke
        // its events from there.
        EXPECT_EQ(p.listenersAtAwake, 1u);
        EXPECT_EQ(p.enables, 1);
    }
    Plate& first = *copies[0]->GetComponent<Plate>();
    Plate& second = *copies[1]->GetComponent<Plate>();
    // Each copy's reference leads into its own tree. Had the pointer been copied from the template
    // as it stood, both would be equal.
    EXPECT_NE(first.itemHolder, second.itemHolder);

    // Changing one copy leaves the others and later copies alone.
    first.speed = 20;
    // Writes through a vector element, which would show up in the second copy, or in one made
    // later, if the list's storage were shared.
    first.orders[0].count = 9;
    EXPECT_EQ(second.speed, 8.0f);
    EXPECT_EQ(second.orders[0].count, 2);
    Plate& later = *library.Instantiate("Plate", world)->GetComponent<Plate>();
    EXPECT_EQ(later.speed, 8.0f);
    EXPECT_EQ(later.orders[0].count, 2);

    // Each copy's event calls into its own hand.
    second.onComplete.Invoke();
    EXPECT_EQ(second.hand->presses, 1);
    EXPECT_EQ(first.hand->presses, 0);
}

TEST_F(TemplateTest, CopiesUnderAnInactiveParentAwakeOnlyWhenActivated) {
    GameObject& pool = world.CreateObject("Pool");
    // Has to come before the copy is made; under an active parent Awake would already have run by
    // the time it is checked.
    pool.SetActive(false);
    GameObject& copy = library.Find("Plate")->Instantiate(world, &pool.GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &pool.GetTransform());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));  // local values kept
    Plate& p = *copy.GetComponent<Plate>();
    EXPECT_FALSE(p.awoken);
    pool.SetActive(true);
    EXPECT_TRUE(p.awoken);
    EXPECT_EQ(p.speedAtAwake, 8.0f);
    EXPECT_EQ(p.holderAtAwake, Child(copy, "Body", "Holder"));
}

TEST_F(TemplateTest, InactiveTemplateRootStaysInactiveUntilActivated) {
    ASSERT_TRUE(library.LoadText("t.json", R"({"objects": [{"name": "Sleeper", "active": false,
        "components": [{"type": "Plate", "speed": 3}]}]})").empty());
    // The template object itself carries the inactive flag, and the copy takes it over.
    EXPECT_FALSE(library.Find("Sleeper")->ActiveSelf());
    GameObject* copy = library.Instantiate("Sleeper", world);
    Plate& p = *copy->GetComponent<Plate>();
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_FALSE(p.awoken);
    // Activating the copy is what runs Awake, and by then the authored speed of 3 has long been
    // set.
    copy->SetActive(true);
    EXPECT_TRUE(p.awoken);
    EXPECT_EQ(p.speedAtAwake, 3.0f);
}

// One invoke runs all four entries. Two go to the menu, one bound to a member function and one to
// a lambda, so opened and closed each reach 1. The other two press the same hand, once under its
// own type name and once under its base's, which makes 2.
TEST_F(TemplateTest, AuthoredEventsCallRegisteredMethods) {
    ASSERT_EQ(library.LoadText("ui.json", R"({"objects": [{"name": "Screen",
        "components": [{"type": "Plate", "onComplete": [
            {"target": "Canvas/Menu", "method": "MenuUI.EnableSettingsPanel"},
            {"target": "Canvas/Menu", "method": "MenuUI.DisableSettingsPanel"},
            {"target": "Canvas/Left", "method": "LeftHand.Press"},
            {"target": "Canvas/Left", "method": "Hand.Press"}]}],
        "children": [{"name": "Canvas", "children": [
            {"name": "Menu", "components": [{"type": "MenuUI"}]},
            {"name": "Left", "components": [{"type": "LeftHand"}]}]}]}]})"),
              std::vector<std::string>{});
    GameObject* screen = library.Instantiate("Screen", world);
    MenuUI& menu = *Child(*screen, "Canvas", "Menu")->GetGameObject().GetComponent<MenuUI>();
    LeftHand& left = *Child(*screen, "Canvas", "Left")->GetGameObject().GetComponent<LeftHand>();
    EXPECT_EQ(menu.opened, 0);
    screen->GetComponent<Plate>()->onComplete.Invoke();
    EXPECT_EQ(menu.opened, 1);
    EXPECT_EQ(menu.closed, 1);
    EXPECT_EQ(left.presses, 2);  // a derived component answers its base's methods
}

TEST_F(TemplateTest, ReferenceToABaseComponentTypeAcceptsADerivedOne) {
    // MenuUI is listed ahead of LeftHand on the same object, so the lookup has to pass over a
    // component of the wrong type to find the hand.
    ASSERT_TRUE(library.LoadText("t.json", R"({"objects": [{"name": "Arm",
        "components": [{"type": "Plate", "hand": "Left"}],
        "children": [{"name": "Left", "components": [{"type": "MenuUI"}, {"type": "LeftHand"}]}]}]})").empty());
    GameObject* arm = library.Instantiate("Arm", world);
    EXPECT_EQ(arm->GetComponent<Plate>()->hand, Child(*arm, "Left")->GetGameObject().GetComponent<LeftHand>());
}

// Seat is here the name of a template and has nothing to do with the Seat record. Row's own paths
// reach inside the nested copies by their new names, as in "Left/Point", while the seat's "Point"
// is looked up from each seat.
TEST_F(TemplateTest, TemplatesNestOthersByNameInAnyFileOrder) {
    // Row comes first and uses Seat, defined after it in the same batch.
    ASSERT_EQ(library.LoadTexts({{"row.json", R"({"objects": [{"name": "Row",
                  "components": [{"type": "Plate", "hand": "Left", "points": ["Left/Point", "Right/Point"]}],
                  "children": [
                    {"template": "Seat", "name": "Left", "transform": {"position": [-1, 0, 0]}},
                    {"template": "Seat", "name": "Right", "components": [{"type": "MenuUI"}],
                     "children": [{"name": "Extra"}]}]}]})"},
                                 {"seat.json", R"({"objects": [{"name": "Seat", "transform": {"position": [0, 0, 5]},
                  "components": [{"type": "Hand"}, {"type": "Plate", "itemHolder": "Point"}],
                  "children": [{"name": "Point"}]}]})"}}),
              std::vector<std::string>{});
    GameObject* row = library.Instantiate("Row", world);
    GameObject& left = Child(*row, "Left")->GetGameObject();
    GameObject& right = Child(*row, "Right")->GetGameObject();
    EXPECT_EQ(left.GetTransform().LocalPosition(), glm::vec3(-1, 0, 0));   // overridden
    EXPECT_EQ(right.GetTransform().LocalPosition(), glm::vec3(0, 0, 5));   // the nested template's own
    EXPECT_NE(right.GetComponent<MenuUI>(), nullptr);                   // added on top
    EXPECT_NE(Child(*row, "Right", "Extra"), nullptr);
    // A plate also sits on each seat; this one is on the row itself and holds the references that
    // cross into the nested copies.
    Plate& rowPlate = *row->GetComponent<Plate>();
    EXPECT_EQ(rowPlate.hand, left.GetComponent<Hand>());
    EXPECT_EQ(rowPlate.points, (std::vector<Transform*>{Child(*row, "Left", "Point"), Child(*row, "Right", "Point")}));
    // The nested template's own references point into its own copy.
    EXPECT_EQ(left.GetComponent<Plate>()->itemHolder, Child(*row, "Left", "Point"));
    EXPECT_EQ(right.GetComponent<Plate>()->itemHolder, Child(*row, "Right", "Point"));
    EXPECT_TRUE(left.GetComponent<Plate>()->awoken);
}

TEST_F(TemplateTest, SceneBuildsRootObjectsWithPathsFromTheSceneRoot) {
    // Scene paths begin with the name of a root object, so "UI/Hand" is the child Hand of the root
    // UI. GameManager comes first yet refers to both later roots, so its references can be bound
    // only once those objects exist.
    auto scene = library.LoadSceneText("content/scene.json", R"({"objects": [
        {"name": "GameManager", "components": [{"type": "Plate", "hand": "UI/Hand", "body": "Dish"}]},
        {"name": "UI", "children": [{"name": "Hand", "components": [{"type": "Hand"}]}]},
        {"template": "Plate", "name": "Dish"}]})",
                                        world);
    ASSERT_EQ(scene.errors, std::vector<std::string>{});
    ASSERT_EQ(scene.value.size(), 3u);
    // The fixture only loads a template and places nothing in the world, so the roots are exactly
    // the scene's three objects, in authored order.
    EXPECT_EQ(world.Roots(), scene.value);
    EXPECT_EQ(scene.value[2]->Name(), "Dish");
    Plate& manager = *scene.value[0]->GetComponent<Plate>();
    EXPECT_EQ(manager.hand, Child(*scene.value[1], "Hand")->GetGameObject().GetComponent<Hand>());
    // "Dish" is the name given in the scene, which replaces the template's own name "Plate" for
    // lookups.
    EXPECT_EQ(manager.body, scene.value[2]);
    EXPECT_TRUE(manager.awoken);
    EXPECT_EQ(scene.value[2]->GetComponent<Plate>()->speed, 8.0f);
}

}  // namespace
