/*
 * Runs ContentChecker over small content folders and compares the problems it returns. A checker
 * gets an AssetDatabase and is then told which loader handles which pattern: with one call for all
 * matching files, one call per file, or a record type. Run puts syntax problems first, then what
 * the loaders found and, on request, the files that no loader handled. The database, registry and
 * loaders are declared before the checker that uses them, so they outlive it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "ContentFixtures.h"
#include "engine/content/ContentChecker.h"
#include "engine/content/TemplateLibrary.h"

using namespace ContentFixtures;

namespace {

TEST(ContentCheckerTest, ChecksSyntaxOfAllFilesAndEachFileWithItsLoader) {
    TempContent content;
    content.Write("broken.json", R"({"a": )");
    content.Write("upgrades/stamina.json", R"([{"id": 0, "maxStamina": "ten"}])");
    content.Write("upgrades/items.json", R"([{"id": 0}])");
    content.Write("templates/seat.json", R"({"objects": [{"name": "Seat", "components": [{"type": "Hand"}]}]})");
    content.Write("templates/row.json", R"({"objects": [{"name": "Row", "children": [{"template": "Seat"}, {"template": "Stool"}]}]})");
    content.Write("templates/bad.json", R"({"objects": [)");
    content.Write("notes/readme.json", R"({"hello": "world"})");

    Engine::ComponentRegistry registry;
    Register(registry);
    Engine::AssetDatabase assets(content.Root());
    Engine::RecordLoader records(registry, &assets);
    Engine::TemplateLibrary library(registry, &assets);
    Engine::ContentChecker checker(assets);
    // Templates may name each other across files, as "Row" in row.json uses "Seat" from seat.json,
    // so this check receives all matching files in one call. Checked alone, row.json would have no
    // way to know "Seat".
    checker.Add("templates/*.json", [&library](const std::vector<std::string>& files) { return library.CheckFiles(files); });
    checker.AddRecords<StaminaUpgrade>("upgrades/stamina.json", records);
    checker.AddRecords<ItemUpgrade>("upgrades/items.json", records);
    // A name without wildcards has to exist. No scene.json is written here, so the result is "the
    // file is missing".
    checker.AddEach("scene.json", [&library](const std::string& file) { return library.CheckScene(file); });

    // Syntax problems lead, then the loaders' findings in the order the checks were added.
    // bad.json appears once, although the template check covers it as well. The column is one past
    // the end of the text: the six characters of broken.json give column 7, the thirteen of
    // bad.json give column 14.
    const std::vector<std::string> expected = {
        "content/broken.json: invalid JSON: line 1, column 7: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal",
        "content/templates/bad.json: invalid JSON: line 1, column 14: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal",
        "content/templates/row.json: /objects/0/children/1/template: unknown template \"Stool\"",
        "content/upgrades/stamina.json: /0/maxStamina: expected an integer, got \"ten\"",
        "content/scene.json: the file is missing",
    };
    EXPECT_EQ(checker.Run(), expected);

    // A second Run starts afresh, so the earlier problems appear once and not twice. broken.json
    // is listed again because no pattern covers it; templates/bad.json is not, because its pattern
    // does.
    checker.ReportUnchecked(true);
    std::vector<std::string> withUnchecked = expected;
    withUnchecked.push_back("content/broken.json: no loader checks this file");
    withUnchecked.push_back("content/notes/readme.json: no loader checks this file");
    EXPECT_EQ(checker.Run(), withUnchecked);
}

// Every file's syntax is checked, whether or not a loader reads it: a key
// given twice in one object is a problem wherever the object sits, the same
// key in different objects is not.
TEST(ContentCheckerTest, NamesEveryKeyGivenTwiceAndOnlyThose) {
    struct Case {
        const char* text;
        const char* problem;  // after "content/f<i>.json: "; empty when the file is fine
    };
    // Keys have to be remembered per object and across nested ones: in the row expecting "/b/0/x",
    // an inner object with its own "x" sits between the two that clash. Numbers in the path are
    // list positions counted from 0, while JSON columns count from 1, so the stray x in "{} x" is
    // at column 4.
    const Case cases[] = {
        {R"({"a": 1, "b": 2})", ""},
        {R"({"a": 1, "a": 2})", "/a: this key is given twice in one object"},
        {R"({"o": {"k": 1, "j": 2, "k": 3}})", "/o/k: this key is given twice in one object"},
        {R"([{"k": 1}, {"k": 1, "k": 2}])", "/1/k: this key is given twice in one object"},
        {R"([{"k": 1}, {"k": 2}])", ""},
        {R"({"a": {"k": 1}, "b": {"k": 1}})", ""},
        {R"({"k": {"k": {"k": 1}}})", ""},
        {R"({"a": {"b": 1}, "b": 2})", ""},
        {R"({"a": [1, {"a": 2}], "b": [{"x": 1, "y": [{"x": 1}]}]})", ""},
        {R"({"a": [1, {"a": 2}], "b": [{"x": 1, "y": [{"x": 1}], "x": 3}]})", "/b/0/x: this key is given twice in one object"},
        {"{} x", "invalid JSON: line 1, column 4: syntax error while parsing value - invalid literal; last read: '{} x'; expected end of input"},
        {R"({"a": 1,})", "invalid JSON: line 1, column 9: syntax error while parsing object key - unexpected '}'; expected string literal"},
    };
    TempContent content;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string file = "f" + std::to_string(i) + ".json";
        content.Write(file, cases[i].text);
        if (*cases[i].problem) expected.push_back("content/" + file + ": " + cases[i].problem);
    }
    // With twelve cases, name order differs from index order: f10.json and f11.json come after
    // f1.json but before f2.json.
    std::sort(expected.begin(), expected.end());  // files are checked in name order
    Engine::AssetDatabase assets(content.Root());
    // No loader is added, so whatever is reported comes from the syntax check alone.
    std::vector<std::string> problems = Engine::ContentChecker(assets).Run();
    EXPECT_EQ(problems, expected);
}

TEST(ContentCheckerTest, AMissingContentDirectoryIsAProblem) {
    TempContent content;
    Engine::AssetDatabase assets(content.Root() / "absent");
    Engine::ContentChecker checker(assets);
    const auto problems = checker.Run();
    // ASSERT stops the test here when the list is empty, since problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("content directory not found"), std::string::npos);
}

TEST(ContentCheckerTest, CleanContentHasNoProblems) {
    TempContent content;
    content.Write("upgrades/items.json", R"([{"id": 0}, {"id": 1, "price": 40}])");
    Engine::ComponentRegistry registry;
    Register(registry);
    Engine::AssetDatabase assets(content.Root());
    Engine::RecordLoader records(registry, &assets);
    Engine::ContentChecker checker(assets);
    checker.AddRecords<ItemUpgrade>("upgrades/*.json", records);
    // With this on, an empty result also shows that the wildcard pattern reached items.json.
    checker.ReportUnchecked(true);
    EXPECT_EQ(checker.Run(), std::vector<std::string>{});
}

}  // namespace
