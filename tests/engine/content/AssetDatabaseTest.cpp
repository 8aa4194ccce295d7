/*
 * Checks how patterns select content files and how a database finds its root, lists the paths
 * under it and reads their text. The pattern test is a plain table run against a static function.
 * The other tests build a real folder with TempContent, point an AssetDatabase at it and compare
 * the paths, texts and messages that come back. One test changes a process-wide environment
 * variable, so it keeps the old value and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ContentFixtures.h"
#include "engine/content/AssetDatabase.h"

using namespace ContentFixtures;

namespace {

TEST(AssetDatabaseTest, PatternsMatchRelativePaths) {
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    };
    const Case cases[] = {
        {"templates/*.json", "templates/plate.json", true},
        {"templates/*.json", "templates/ui/menu.json", false},
        {"templates/*.json", "templates/plate.txt", false},
        {"*.json", "levels.json", true},
        {"*.json", "upgrades/items.json", false},
        {"**/*.json", "levels.json", true},
        {"**/*.json", "a/b/c.json", true},
        {"templates/**/*.json", "templates/plate.json", true},
        {"templates/**/*.json", "templates/ui/menu.json", true},
        {"templates/**", "templates/ui/menu.json", true},
        {"level?.json", "level1.json", true},
        {"level?.json", "level10.json", false},
        {"levels.json", "levels.json", true},
        {"levels.json", "levels.jsonx", false},
        {"levels.json", "old/levels.json", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::AssetDatabase::Matches(c.pattern, c.path), c.matches) << c.pattern << " " << c.path;
}

TEST(AssetDatabaseTest, ListsReadsAndNamesFilesUnderItsRoot) {
    TempContent content;
    content.Write("templates/plate.json", "{}");
    content.Write("templates/ui/menu.json", "[]");
    content.Write("levels.json", "[1]");
    content.Write("notes.txt", "x");
    Engine::AssetDatabase assets(content.Root());
    ASSERT_TRUE(assets.Valid());
    // The result is ordered by path, not by the order of writing: levels.json was written third
    // but comes first.
    EXPECT_EQ(assets.List("**/*.json"), (std::vector<std::string>{"levels.json", "templates/plate.json", "templates/ui/menu.json"}));
    EXPECT_EQ(assets.DisplayName("templates/plate.json"), "content/templates/plate.json");
    std::string text;
    std::vector<std::string> errors;
    EXPECT_TRUE(assets.ReadText("levels.json", text, errors));
    EXPECT_EQ(text, "[1]");
    EXPECT_FALSE(assets.ReadText("templates", text, errors));  // a folder is not a file
    EXPECT_FALSE(assets.ReadText("missing.json", text, errors));
    // Both failed reads append to the same list, in call order, and the successful read adds
    // nothing.
    EXPECT_EQ(errors, (std::vector<std::string>{"content/templates: cannot read the file", "content/missing.json: cannot read the file"}));
}

// However the root is spelled (a trailing slash, a detour through "..", a
// link to the folder, a folder reached through a link), files are listed by
// their path inside it.
TEST(AssetDatabaseTest, ListsTheSameRelativePathsHoweverTheRootIsSpelled) {
    namespace fs = std::filesystem;
    TempContent content;
    content.Write("levels.json", "[1]");
    content.Write("templates/ui/menu.json", "[]");
    // The links and the extra folder go beside "content" and not into it, so they stay out of the
    // listings, and the fixture still removes them with its own folder.
    const fs::path base = content.Root().parent_path();
    fs::create_directory_symlink(content.Root(), base / "linked");
    fs::create_directories(base / "real" / "inner");
    fs::create_directory_symlink(base / "real", base / "via");
    // The leading ".." steps out of "content", so this lands in real/inner.
    content.Write("../real/inner/a.json", "{}");
    const std::vector<std::string> expected = {"levels.json", "templates/ui/menu.json"};
    const fs::path roots[] = {content.Root(), content.Root().string() + "/", base / "real" / ".." / "content",
                              base / "linked"};
    for (const fs::path& root : roots) EXPECT_EQ(Engine::AssetDatabase(root).List("**/*.json"), expected) << root;
    EXPECT_EQ(Engine::AssetDatabase(base / "via" / "inner").List("**/*.json"), std::vector<std::string>{"a.json"});
}

TEST(AssetDatabaseTest, TheEnvironmentVariableChoosesTheContentDirectory) {
    TempContent content;
    const char* old = std::getenv("TOVARA_CONTENT_DIR");
    // setenv may invalidate the pointer from getenv, so the text is copied first; after that the
    // pointer is only tested for null.
    const std::string saved = old ? old : "";
    setenv("TOVARA_CONTENT_DIR", content.Root().c_str(), 1);
    // The temporary directory may itself be reached through a link, so the expected path is
    // resolved before comparing.
    EXPECT_EQ(Engine::AssetDatabase::Locate(), std::filesystem::weakly_canonical(content.Root()));
    EXPECT_EQ(Engine::AssetDatabase().Root(), Engine::AssetDatabase::Locate());

    // A wrong value is reported rather than silently replaced by another folder.
    setenv("TOVARA_CONTENT_DIR", (content.Root() / "nowhere").c_str(), 1);
    Engine::AssetDatabase missing;
    EXPECT_FALSE(missing.Valid());
    EXPECT_NE(missing.Problem().find("nowhere"), std::string::npos) << missing.Problem();

    // EXPECT does not leave the test on failure, so this restore is reached after a failed check
    // too.
    if (old) setenv("TOVARA_CONTENT_DIR", saved.c_str(), 1);
    else unsetenv("TOVARA_CONTENT_DIR");

    Engine::AssetDatabase explicitRoot(content.Root());
    explicitRoot.SetRoot(content.Root() / "other");
    EXPECT_FALSE(explicitRoot.Valid());
    EXPECT_EQ(explicitRoot.Problem(), "content directory not found: " + (content.Root() / "other").string());
}

}  // namespace
