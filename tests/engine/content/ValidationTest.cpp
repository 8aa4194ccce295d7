/*
 * Feeds faulty template and scene JSON to a TemplateLibrary and compares the complete error lists,
 * including wording and order. A message consists of the file, the JSON path of the offending
 * value and what was expected there. Besides the messages, the tests hold the library to an
 * all-or-nothing rule: a load that reports errors adds no template and creates no object, even
 * when other parts of the batch are good. Input comes from memory through LoadText and LoadTexts,
 * or from a temporary content folder through an AssetDatabase.
 */
#include <gtest/gtest.h>

#include "ContentFixtures.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TemplateLibrary.h"

using namespace ContentFixtures;

namespace {

// A Plate template whose Plate component (components/1) gets `fields`, with
// Body/Holder as a child and `children` appended after it.
std::string PlateFile(const std::string& fields, const std::string& children = "") {
    // The separating commas are added only when there is something to append, since a stray comma
    // would be invalid JSON. For example, the fields text "speed": -1 turns the second component
    // into {"type": "Plate", "speed": -1}. Body takes children/0, so an appended child is reported
    // under children/1.
    return R"({"objects": [{"name": "Plate", "components": [{"type": "Hand"}, {"type": "Plate")" +
           (fields.empty() ? "" : ", " + fields) + R"(}], "children": [{"name": "Body", "children": [{"name": "Holder"}]})" +
           (children.empty() ? "" : ", " + children) + "]}]}";
}

// The library here has no asset database, which is enough for text loads. Tests that read files
// build a second library on the same registry.
class ValidationTest : public ::testing::Test {
protected:
    // Unlike a fixture that loads a template, this one leaves the library empty, so Count() can
    // prove that a failed load added nothing.
    void SetUp() override { Register(registry); }
    Engine::ComponentRegistry registry;
    Engine::TemplateLibrary library{registry};
    Engine::World world;
};

TEST_F(ValidationTest, ABadFieldNamesFileJsonPathAndWhatWasExpected) {
    TempContent content;
    // The file has to be written before it is loaded. The path is relative to the content root,
    // while error messages put "content/" in front of it.
    content.Write("templates/plate.json", PlateFile(R"("speed": "fast")"));
    Engine::AssetDatabase assets(content.Root());
    Engine::TemplateLibrary fromFiles(registry, &assets);
    // The speed belongs to components/1 because PlateFile puts a Hand at components/0. The message
    // quotes the value as JSON, so the string keeps its quotes.
    EXPECT_EQ(fromFiles.LoadFile("templates/plate.json"),
              std::vector<std::string>{"content/templates/plate.json: /objects/0/components/1/speed: expected a number, got \"fast\""});
    // The object is sound apart from one field, but that is enough to keep the template out.
    EXPECT_EQ(fromFiles.Find("Plate"), nullptr);
}

TEST_F(ValidationTest, AnUnreadableFileFailsTheLoadAndTheOthersAreStillChecked) {
    TempContent content;
    content.Write("templates/good.json", PlateFile(""));
    content.Write("templates/bad.json", R"({"objects": [{"name": "Cup", "active": 1}]})");
    Engine::AssetDatabase assets(content.Root());
    Engine::TemplateLibrary fromFiles(registry, &assets);
    // Three files are given below: one that was never written, one good and one bad. The good file
    // adds no message, and the others are reported in the order of the list, so a missing file
    // does not end the check early.
    const std::vector<std::string> expected = {"content/templates/gone.json: cannot read the file",
                                               "content/templates/bad.json: /objects/0/active: expected true or false, got 1"};
    EXPECT_EQ(fromFiles.CheckFiles({"templates/gone.json", "templates/good.json", "templates/bad.json"}), expected);
    // Loading must report exactly what checking reported for the same files.
    EXPECT_EQ(fromFiles.LoadFiles({"templates/gone.json", "templates/good.json", "templates/bad.json"}), expected);
    // The good file was not added either, because it was loaded together with failing ones.
    EXPECT_EQ(fromFiles.Count(), 0u);
    // Without its failing neighbours, the same file passes.
    EXPECT_TRUE(fromFiles.CheckFiles({"templates/good.json"}).empty());
    EXPECT_EQ(fromFiles.Count(), 0u);  // checking adds nothing
    // The pattern matches good.json but not bad.json, and gone.json does not exist, so this load
    // is free of errors and does add its template.
    EXPECT_TRUE(fromFiles.LoadPattern("templates/g*.json").empty());
    EXPECT_NE(fromFiles.Find("Plate"), nullptr);
}

// One row of the table below: a label printed when the row fails, the JSON to load and the full
// list of messages it must produce.
struct Case {
    const char* label;
    std::string text;
    // Both order and number matter, since the whole list is compared. A row with two problems
    // therefore also fixes which one is reported first.
    std::vector<std::string> expected;  // without the "content/t.json: " prefix
};

TEST_F(ValidationTest, EveryKindOfProblemIsReported) {
    // Path of the Plate component in PlateFile. Rows that write their own JSON place the faulty
    // component at index 1 as well when they use this prefix.
    const std::string c = "/objects/0/components/1";
    // Some rows rest on limits: 1e39 fits a double but exceeds the largest float, about 3.4e38,
    // and 3000000000 exceeds 2147483647. In the nesting cycle, checking A descends into B, where
    // the reference back to A closes the loop; that is reported first, at objects/1, and then A
    // reports that B has errors. In the last row the list also holds an [], which is no Order, yet
    // only the repeated key is expected, so repeated keys end the check before fields are looked
    // at.
    const Case cases[] = {
        {"unknown component", R"({"objects": [{"name": "Plate", "components": [{"type": "Hand"}, {"type": "Plates"}]}]})",
         {c + "/type: unknown component type \"Plates\""}},
        {"record as component", R"({"objects": [{"name": "Plate", "components": [{}, {"type": "Order"}]}]})",
         {"/objects/0/components/0: expected \"type\": the name of a component type", c + "/type: not a component type: \"Order\""}},
        {"abstract component", R"({"objects": [{"name": "Plate", "components": [{"type": "Hand"}, {"type": "Abstract"}]}]})",
         {c + "/type: abstract component type: \"Abstract\""}},
        {"unknown field", R"({"objects": [{"name": "Plate", "components": [{"type": "Hand", "pressed": 1}]}]})",
         {"/objects/0/components/0/pressed: unknown field of Hand (it has no fields)"}},
        {"typo and missing required field in a record", PlateFile(R"("orders": [{"itemId": 3}])"),
         {c + "/orders/0/itemId: unknown field of Order (fields: itemID, count)", c + "/orders/0: missing required field \"itemID\" of Order"}},
        {"several problems at once", PlateFile(R"("fragile": "yes", "label": 5, "offset": [1, 2], "size": [1, "2"])"),
         {c + "/fragile: expected true or false, got \"yes\"", c + "/label: expected a string, got 5",
          c + "/offset: expected [x, y, z], got [1,2]", c + "/size: expected [x, y], got [1,\"2\"]"}},
        {"a wrong value and a dangling reference together", PlateFile(R"("speed": "x", "itemHolder": "Nope")"),
         {c + "/speed: expected a number, got \"x\"", c + "/itemHolder: no object at path \"Nope\""}},
        {"too big for a float", PlateFile(R"("speed": 1e39)"), {c + "/speed: expected a number within the range of a float, got 1e+39"}},
        {"fraction for an integer", PlateFile(R"("count": 1.5)"), {c + "/count: expected an integer, got 1.5"}},
        {"integer out of range", PlateFile(R"("count": 3000000000)"),
         {c + "/count: expected an integer from -2147483648 to 2147483647, got 3000000000"}},
        {"below the minimum", PlateFile(R"("speed": -1)"), {c + "/speed: expected a number >= 0, got -1"}},
        {"list element out of bounds", PlateFile(R"("weights": [0.5, 2])"), {c + "/weights/1: expected a number from 0 to 1, got 2"}},
        {"unknown enum name", PlateFile(R"("ease": "Fast")"),
         {c + "/ease: expected one of \"Linear\", \"OutQuad\", \"OutBack\", got \"Fast\""}},
        {"enum by number", PlateFile(R"("ease": 1)"), {c + "/ease: expected one of \"Linear\", \"OutQuad\", \"OutBack\", got 1"}},
        {"bad colour", PlateFile(R"("colour": "#ff00")"), {c + "/colour: expected [r, g, b, a] or \"#rrggbb[aa]\", got \"#ff00\""}},
        {"bad rotation", PlateFile(R"("tilt": {"x": 1})"), {c + "/tilt: expected Euler angles in degrees [x, y, z], got {\"x\":1}"}},
        {"object for a list", PlateFile(R"("orders": {"itemID": 1})"), {c + "/orders: expected a list of Order, got {\"itemID\":1}"}},
        {"number for a record", PlateFile(R"("orders": [3])"), {c + "/orders/0: expected an object (Order), got 3"}},
        {"bad optional", PlateFile(R"("limit": "none")"), {c + "/limit: expected an integer, got \"none\""}},
        {"unknown asset", PlateFile(R"("icon": "Pizza")"), {c + "/icon: unknown Sprite \"Pizza\""}},
        {"dangling reference", PlateFile(R"("itemHolder": "Body/Missing")"), {c + "/itemHolder: no object at path \"Body/Missing\""}},
        {"reference target lacks the component", PlateFile(R"("hand": "Body")"), {c + "/hand: object at path \"Body\" has no Hand component"}},
        {"reference not a path", PlateFile(R"("body": 3)"), {c + "/body: expected a path to an object, like \"Body/Hand\", got 3"}},
        {"dangling reference in a list", PlateFile(R"("points": ["Body", "Nope"])"), {c + "/points/1: no object at path \"Nope\""}},
        {"dangling reference in a record", PlateFile(R"("seats": [{"point": "Nowhere"}])"), {c + "/seats/0/point: no object at path \"Nowhere\""}},
        {"unknown event method", PlateFile(R"("onComplete": [{"target": "Body", "method": "Hand.Jump"}])"),
         {c + "/onComplete/0/method: unknown method \"Hand.Jump\" (methods are declared with Method() on a component type)"}},
        {"event target lacks the component", PlateFile(R"("onComplete": [{"target": "Body", "method": "MenuUI.EnableSettingsPanel"}])"),
         {c + "/onComplete/0/target: object at path \"Body\" has no MenuUI component"}},
        {"event entry without target", PlateFile(R"("onComplete": [{"method": "Hand.Press", "when": 1}])"),
         {c + "/onComplete/0/when: unknown key of an event entry (expected target, method)",
          c + "/onComplete/0: expected \"target\": a path to an object, like \"Canvas/Menu\""}},
        {"unknown object key", PlateFile("", R"({"name": "Cup", "colour": 1})"),
         {"/objects/0/children/1/colour: unknown key of an object (expected name, active, tag, layer, transform, components, children, template)"}},
        {"unknown layer", PlateFile("", R"({"name": "Cup", "layer": "Lava"})"), {"/objects/0/children/1/layer: unknown layer \"Lava\""}},
        {"bad transform", PlateFile("", R"({"name": "Cup", "transform": {"pos": [1, 2, 3], "scale": "big", "childCapacity": -1}})"),
         {"/objects/0/children/1/transform/pos: unknown key of a transform (expected position, rotation, scale, childCapacity)",
          "/objects/0/children/1/transform/scale: expected [x, y, z], got \"big\"",
          "/objects/0/children/1/transform/childCapacity: expected a number of children from 0 to 4096, got -1"}},
        {"unknown nested template", PlateFile("", R"({"template": "Cup"})"), {"/objects/0/children/1/template: unknown template \"Cup\""}},
        {"template without a name", R"({"objects": [{"components": []}]})", {"/objects/0: a template needs a \"name\" (a non-empty string)"}},
        {"bad id", R"({"objects": [{"name": "A", "id": "three"}]})", {"/objects/0/id: expected an integer, got \"three\""}},
        {"two templates of one name", R"({"objects": [{"name": "A"}, {"name": "A"}]})",
         {"/objects/1/name: a template named \"A\" is already loaded"}},
        {"nesting cycle",
         R"({"objects": [{"name": "A", "children": [{"template": "B"}]}, {"name": "B", "children": [{"template": "A"}]}]})",
         {"/objects/1/children/0/template: templates nest each other in a cycle through \"A\"",
          "/objects/0/children/0/template: template \"B\" has errors"}},
        {"not a template file", R"([{"name": "A"}])", {"expected {\"objects\": [template root entries]}"}},
        {"syntax error", R"({"objects": [)",
         {"invalid JSON: line 1, column 14: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"}},
        {"duplicate key", PlateFile(R"("speed": 1, "speed": 2)"), {c + "/speed: this key is given twice in one object"}},
        {"duplicate key deeper", PlateFile(R"("orders": [{"itemID": 1}, [], {"itemID": 2, "count": 1, "count": 2}])"),
         {c + "/orders/2/count: this key is given twice in one object"}},
    };
    // All rows share one library. That works because a failing row adds nothing; a template left
    // behind by one row would make the next one that uses its name report a duplicate.
    for (const Case& k : cases) {
        std::vector<std::string> expected;
        // Puts the file name given to LoadText in front, so the table can leave it out.
        for (const std::string& e : k.expected) expected.push_back("content/t.json: " + e);
        EXPECT_EQ(library.LoadText("content/t.json", k.text), expected) << k.label;
        // Checked after each row, which ties a leftover template to the row that caused it.
        EXPECT_EQ(library.Count(), 0u) << k.label;
    }
}

TEST_F(ValidationTest, ABatchWithOneBadTemplateAddsNone) {
    // The good text comes first in the batch, so the library must hold it back until the later one
    // has been checked as well.
    auto errors = library.LoadTexts({{"content/good.json", PlateFile(R"("speed": 2)")},
                                     {"content/bad.json", R"({"objects": [{"name": "Cup", "components": [{"type": "Plate", "speed": "x"}]}]})"}});
    // Only the bad file is mentioned; the good one gets no message saying that it was left out.
    EXPECT_EQ(errors, std::vector<std::string>{"content/bad.json: /objects/0/components/0/speed: expected a number, got \"x\""});
    EXPECT_EQ(library.Find("Plate"), nullptr);
    EXPECT_EQ(library.Count(), 0u);
    // The same good file alone loads, and a second load of the same name is refused.
    EXPECT_TRUE(library.LoadText("content/good.json", PlateFile(R"("speed": 2)")).empty());
    // Names must be unique across loads too, not just within one file. The message points at the
    // later template, and the earlier one stays loaded.
    EXPECT_EQ(library.LoadText("content/again.json", PlateFile("")),
              std::vector<std::string>{"content/again.json: /objects/0/name: a template named \"Plate\" is already loaded"});
    // Still one: the refused load neither replaced the first template nor added a second.
    EXPECT_EQ(library.Count(), 1u);
}

// The first root object is valid and the second is not. Creating objects while still checking
// would leave the first one in the world.
TEST_F(ValidationTest, ASceneWithProblemsCreatesNothing) {
    auto scene = library.LoadSceneText("content/scene.json", R"({"objects": [
        {"name": "Fine", "components": [{"type": "Hand"}]},
        {"name": "Manager", "components": [{"type": "Plate", "hand": "Fine/Missing"}]}]})",
                                        world);
    // The root "Fine" exists, but it has no child called "Missing". The message gives the whole
    // path as authored rather than the segment that failed.
    EXPECT_EQ(scene.errors, std::vector<std::string>{"content/scene.json: /objects/1/components/0/hand: no object at path \"Fine/Missing\""});
    EXPECT_TRUE(scene.value.empty());
    // Counts objects at any depth, while the next check covers the roots, so neither kind may be
    // left over.
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_TRUE(world.Roots().empty());
    // A path must start at a root object in a scene: "" names none.
    auto rootless = library.CheckSceneText("s.json", R"({"objects": [{"name": "A", "components": [{"type": "Plate", "body": ""}]}]})");
    // The check takes no world, so a scene can be validated without anything to build it in. The
    // empty path is reported like any other that finds no object.
    EXPECT_EQ(rootless, std::vector<std::string>{"s.json: /objects/0/components/0/body: no object at path \"\""});
}

}  // namespace
