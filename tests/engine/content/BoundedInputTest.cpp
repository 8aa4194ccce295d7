// Hostile or damaged content: every bound is met with one named problem, and
// nothing crashes, overflows the stack or runs out of memory on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContentFixtures.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentChecker.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/RecordLoader.h"
#include "engine/content/TemplateLibrary.h"

using namespace ContentFixtures;

namespace {

// Reserving the full size first keeps the large inputs, some with 100,000 repeats, from being
// reallocated as they grow.
std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// A value nested `depth` lists deep.
std::string Nested(std::size_t depth) { return Repeat("[", depth) + Repeat("]", depth); }

// Used in failure messages, to show the whole list of problems when a count or a search doesn't
// fit.
std::string AllLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// Parses text as Upgrade records against a registry filled by the shared fixtures. Only the error
// list is kept, as these tests are about what gets reported and not about the records read.
class BoundedInputTest : public ::testing::Test {
protected:
    void SetUp() override { Register(registry); }

    std::vector<std::string> Records(const std::string& text) const {
        return Engine::RecordLoader(registry).ParseRecords<Upgrade>("t.json", text).errors;
    }

    Engine::ComponentRegistry registry;
};

struct Case {
    const char* label;
    std::string text;
    std::string start;     // how the one reported line starts
    // An empty text is found in any line, so a case that leaves this blank is checked by its start
    // alone.
    std::string contains;  // and what it says
};

TEST_F(BoundedInputTest, NumbersNestingAndSizesBeyondTheLimitsAreOneNamedProblemEach) {
    // Counting up to and including 10000 makes 10,001 distinct keys, one more than an object may
    // have. The list case below likewise has 10,000 zeros and one more.
    std::string wide;
    for (int i = 0; i <= 10000; ++i) wide += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 0";
    const Case cases[] = {
        {"a number beyond a double", R"([{"id": 1, "price": 2e308}])", "t.json: /0/price: ",
         "the number 2e308 is beyond the range of a double"},
        {"a negative one, as the root", "-1e999", "t.json: ", "the number -1e999 is beyond the range of a double"},
        {"an integer with 400 digits", "[{\"id\": 1" + std::string(400, '0') + "}]", "t.json: /0/id: the number 1000",
         "... is beyond the range of a double"},
        {"nesting as the root", Nested(100000), "t.json: /0/0/0/0/", "nested more than 64 deep (the limit)"},
        {"nesting as a field value", R"([{"id": )" + Nested(100000) + "}]", "t.json: /0/id/0/0/",
         "nested more than 64 deep (the limit)"},
        {"objects nested as deep", Repeat(R"({"a": )", 100000) + "1" + Repeat("}", 100000), "t.json: /a/a/a/",
         "nested more than 64 deep (the limit)"},
        {"a list too long", "[" + Repeat("0,", 10000) + "0]", "t.json: a list with more than 10000 elements (the limit)", ""},
        {"an object too wide", "[{" + wide + "}]", "t.json: /0: an object with more than 10000 members (the limit)", ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = Records(c.text);
        // Exactly one problem is allowed: input nested 100,000 deep must stop at the first level
        // past the limit and not report each level on the way out.
        ASSERT_EQ(problems.size(), 1u) << c.label << "\n" << AllLines(problems);
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(problems[0].rfind(c.start, 0), 0u) << c.label << ": " << problems[0];
        EXPECT_NE(problems[0].find(c.contains), std::string::npos) << c.label << ": " << problems[0];
        // Keeps the whole line short, including the pointer, which would otherwise grow with the
        // nesting or the digits of the input.
        EXPECT_LT(problems[0].size(), 400u) << c.label;
    }
    // What the real content needs stays well inside: 64 levels and 10,000 elements are fine.
    EXPECT_EQ(Engine::ContentErrors::Total(Records("[" + Repeat("0,", 9999) + "0]")), 10000u);  // each: not an Upgrade
    // The outer list and the object are two levels, so 62 more make exactly 64, the deepest
    // allowed. The complaint is then about the type, with the value cut to 77 characters and three
    // dots.
    EXPECT_EQ(Records(R"([{"id": )" + Nested(62) + "}]"),
              std::vector<std::string>{"t.json: /0/id: expected an integer, got " + Nested(62).substr(0, 77) + "..."});
}

TEST_F(BoundedInputTest, ProblemsQuoteAtMostEightyCharactersOfAValue) {
    const std::string huge(1 << 20, 'x');
    const std::vector<std::string> problems = Records(R"([{"id": ")" + huge + R"(", "price": 1}])");
    ASSERT_EQ(problems.size(), 1u);
    // The opening quote, 76 letters and three dots make 80 characters. The closing quote falls
    // away with the rest of the value.
    EXPECT_EQ(problems[0], "t.json: /0/id: expected an integer, got \"" + std::string(76, 'x') + "...");

    // Names the problem quotes are cut too, and so is a pointer through long keys.
    Engine::TemplateLibrary library(registry);
    const std::vector<std::string> nested =
        library.LoadText("t.json", R"({"objects": [{"name": "A", "template": ")" + huge + R"("}]})");
    ASSERT_EQ(nested.size(), 1u);
    // Here the limit applies to the name inside the quotes, so 77 letters and the dots make 80 and
    // the closing quote stays.
    EXPECT_EQ(nested[0], "t.json: /objects/0/template: unknown template \"" + std::string(77, 'x') + "...\"");
    const std::vector<std::string> keyed = Records(R"([{")" + huge + R"(": 1, "id": 1}])");
    ASSERT_EQ(keyed.size(), 1u);
    // The key itself has over a million characters and is part of the pointer, so this bound shows
    // that pointers are shortened as well.
    EXPECT_LT(keyed[0].size(), 800u);
    EXPECT_NE(keyed[0].find("unknown field of Upgrade (fields: id, price)"), std::string::npos) << keyed[0];
}

TEST_F(BoundedInputTest, AMillionBadEntriesGiveAHundredLinesAndTheCountOfTheRest) {
    // 5,000 entries per file (a file's list is bounded), 200 files' worth of problems in one list.
    const std::vector<std::string> problems = Records("[" + Repeat(R"({"id": "x"},)", 4999) + R"({"id": "x"}])");
    // A hundred problems are listed and one last line counts the other 4,900.
    ASSERT_EQ(problems.size(), 101u);
    EXPECT_EQ(problems[0], "t.json: /0/id: expected an integer, got \"x\"");
    EXPECT_EQ(problems.back(), "and 4900 more problems");
    EXPECT_EQ(Engine::ContentErrors::Total(problems), 5000u);

    std::vector<std::string> gathered;
    for (int file = 0; file < 200; ++file) gathered.insert(gathered.end(), problems.begin(), problems.end());
    // The gathered list has 200 closing lines scattered through it, each standing for 4,900
    // problems. Cap must add those up: 200 * 5,000 less the 100 lines kept leaves 999,900, whereas
    // counting lines alone would give 20,100.
    Engine::ContentErrors::Cap(gathered, 100);
    ASSERT_EQ(gathered.size(), 101u);
    EXPECT_EQ(gathered.back(), "and 999900 more problems");
    EXPECT_EQ(Engine::ContentErrors::Total(gathered), 1000000u);
}

TEST_F(BoundedInputTest, TemplatesNestingTooDeepOrGrowingTooLargeAreRefused) {
    // A chain of templates each copying the one after it: far beyond the nesting limit.
    std::string chain = R"({"objects": [)";
    // Each template names one that comes later in the file, so working out T0 leads down through
    // the others until the limit of 16 stops it.
    for (int i = 0; i < 1999; ++i)
        chain += R"({"name": "T)" + std::to_string(i) + R"(", "template": "T)" + std::to_string(i + 1) + "\"}, ";
    chain += R"({"name": "T1999"}]})";
    Engine::TemplateLibrary library(registry);
    std::vector<std::string> problems = library.LoadText("chain.json", chain);
    EXPECT_FALSE(problems.empty());
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [](const std::string& p) { return p.find("templates nest each other more than 16 deep (the limit)") != std::string::npos; }))
        << AllLines(problems);
    // One refused template keeps the whole file out, even T1999, which copies nothing.
    EXPECT_EQ(library.Count(), 0u);

    // Each template holding two copies of the one before doubles the objects: stopped at the tree's limit.
    std::string doubling = R"({"objects": [{"name": "D0"})";
    // A template has one object of its own and two copies of the one before, so sizes run 1, 3, 7
    // and on to 8,191 for D12. D13 has 8,192 after its first child and passes 10,000 at the
    // second, which is why the expected pointer ends in children/1.
    for (int i = 1; i <= 16; ++i) {
        const std::string before = "D" + std::to_string(i - 1);
        doubling += R"(, {"name": "D)" + std::to_string(i) + R"(", "children": [{"template": ")" + before +
                    R"("}, {"template": ")" + before + "\"}]}";
    }
    doubling += "]}";
    problems = library.LoadText("doubling.json", doubling);
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [](const std::string& p) {
                                return p.rfind("doubling.json: /objects/13/children/1/template: more than 10000 objects, or objects nested more than 64 deep, in one template or scene (the limits)", 0) == 0;
                            }))
        << AllLines(problems);
    EXPECT_EQ(library.Count(), 0u);

    // Each template holding the one before as its child nests the objects one level deeper.
    std::string tower = R"({"objects": [{"name": "L0"})";
    // L0 is one level deep and each later template adds one, so L63 just fits at 64 levels and L64
    // is the first refused. The templates are few objects each, so depth is reached long before
    // the object count.
    for (int i = 1; i < 2000; ++i)
        tower += R"(, {"name": "L)" + std::to_string(i) + R"(", "children": [{"template": "L)" + std::to_string(i - 1) + "\"}]}";
    tower += "]}";
    problems = library.LoadText("tower.json", tower);
    EXPECT_EQ(problems.front(), "tower.json: /objects/64/children/0/template: more than 10000 objects, or objects nested more than 64 deep, "
                                "in one template or scene (the limits)");
    EXPECT_EQ(library.Count(), 0u);
}

TEST_F(BoundedInputTest, AFileLargerThanTheLimitIsNamedAndNotRead) {
    TempContent content;
    // The text is one byte over 8 MiB, and the brackets and quotes add four more, giving the
    // 8,388,613 bytes in the message.
    content.Write("big.json", "[\"" + std::string((8 << 20) + 1, 'x') + "\"]");
    content.Write("deep.json", Nested(100000));
    Engine::AssetDatabase assets(content.Root());
    Engine::ContentChecker checker(assets);
    const std::vector<std::string> problems = checker.Run();
    // Each file gives one problem, and the one that is too large doesn't keep the checker from
    // going on to the next.
    ASSERT_EQ(problems.size(), 2u) << AllLines(problems);
    EXPECT_EQ(problems[0], "content/big.json: the file has 8388613 bytes, more than the limit of 8388608 for a content file");
    EXPECT_EQ(problems[1].rfind("content/deep.json: /0/0/", 0), 0u) << problems[1];
    EXPECT_NE(problems[1].find("nested more than 64 deep (the limit)"), std::string::npos) << problems[1];
}

}  // namespace
