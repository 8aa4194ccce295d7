/*
 * Checks which folders a DataFolder treats as its own, what it deletes in them, and where the
 * default folder lies. Opening a missing or empty folder puts a marker file in it; that marker
 * makes the folder owned, and DeleteContents refuses to work without ownership. The tests build
 * real folders, files and links under a temporary root and compare what is left. The default path
 * depends on environment variables, which are changed for a scope and then restored.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "TestFolder.h"
#include "engine/storage/AtomicFile.h"

namespace {

using Engine::AtomicFile;
using Engine::DataFolder;

const std::string marker(DataFolder::markerName);

// The helper returns void because ASSERT_TRUE needs that. A failure ends the helper and is
// recorded, but the calling test runs on.
void Touch(const std::filesystem::path& file) { ASSERT_TRUE(AtomicFile::Write(file, "content")); }

// Sorted because directory iteration has no fixed order. Hidden files and broken links are listed
// too, so a comparison shows whatever is left.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFolder, AFolderCreatedOrFoundEmptyIsOwnedAndMarked) {
    TestFolder root;
    // The parents "a" and "b" do not exist yet either and are created along the way.
    DataFolder created(root / "a" / "b" / "game");
    EXPECT_TRUE(created.Error().empty());
    EXPECT_TRUE(created.IsOwned());
    EXPECT_EQ(created.Path(), root / "a" / "b" / "game");
    EXPECT_EQ(Names(created.Path()), std::vector<std::string>{marker});

    std::filesystem::create_directory(root / "empty");
    // The object is gone after this line; the marker on disk is what lasts.
    EXPECT_TRUE(DataFolder(root / "empty").IsOwned());
    EXPECT_TRUE(std::filesystem::exists(root / "empty" / marker));

    Touch(created.Path() / "save.txt");
    EXPECT_TRUE(DataFolder(created.Path()).IsOwned()) << "the marker keeps it owned once it has content";
}

TEST(DataFolder, AFolderWithOtherThingsIsUsedButNotOwnedAndNeverCleared) {
    TestFolder root;
    Touch(root / "someone-elses.txt");
    DataFolder folder(root.Path());
    EXPECT_TRUE(folder.Error().empty());
    EXPECT_FALSE(folder.IsOwned());
    // Writing a marker here would make the folder owned the next time it is opened, and its
    // foreign files open to deletion.
    EXPECT_FALSE(std::filesystem::exists(root / marker));

    std::string error;
    EXPECT_FALSE(folder.DeleteContents(&error));
    EXPECT_NE(error.find(root.Path().string()), std::string::npos) << error;
    EXPECT_NE(error.find(marker), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists(root / "someone-elses.txt"));
}

TEST(DataFolder, AFileInTheWayIsAnError) {
    TestFolder root;
    Touch(root / "file");
    DataFolder folder(root / "file");
    EXPECT_NE(folder.Error().find((root / "file").string()), std::string::npos) << folder.Error();
    EXPECT_FALSE(folder.IsOwned());
}

TEST(DataFolder, DeleteContentsRemovesFoldersAndFilesAndKeepsTheMarker) {
    TestFolder root;
    // Opened while still missing, so it becomes owned before the content is added. In the other
    // order it would hold unmarked files and DeleteContents would refuse.
    DataFolder folder(root / "game");
    std::filesystem::create_directories(folder.Path() / "saves" / "deep" / "deeper");
    Touch(folder.Path() / "saves" / "deep" / "deeper" / "slot.json");
    Touch(folder.Path() / "prefs.json");
    Touch(folder.Path() / ".hidden");
    std::string error;
    ASSERT_TRUE(folder.DeleteContents(&error)) << error;
    // The marker has to survive, or files added later would leave the folder looking like someone
    // else's.
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{marker});
    EXPECT_TRUE(folder.IsOwned());
}

TEST(DataFolder, DeleteContentsRemovesLinksAsLinksAndLeavesTheirTargets) {
    TestFolder root;
    std::filesystem::create_directories(root / "outside" / "sub");
    Touch(root / "outside" / "sub" / "precious.txt");
    Touch(root / "outside-file.txt");
    DataFolder folder(root / "game");
    // Covers links to a folder and to a file, one nested in a real folder and one without a
    // target. Following a folder link while deleting would take precious.txt with it.
    std::filesystem::create_directory_symlink(root / "outside", folder.Path() / "link-to-folder");
    std::filesystem::create_symlink(root / "outside-file.txt", folder.Path() / "link-to-file");
    std::filesystem::create_directory(folder.Path() / "real");
    std::filesystem::create_directory_symlink(root / "outside", folder.Path() / "real" / "nested-link");
    std::filesystem::create_symlink(root / "nowhere", folder.Path() / "dangling");

    std::string error;
    ASSERT_TRUE(folder.DeleteContents(&error)) << error;
    // Comparing names also catches a dangling link left behind, which exists() would report as
    // absent because it follows links.
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{marker});
    EXPECT_EQ(AtomicFile::Read(root / "outside" / "sub" / "precious.txt"), "content");
    EXPECT_EQ(AtomicFile::Read(root / "outside-file.txt"), "content");
}

// Sets an environment variable for one scope, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // Copied into a string because the text getenv points to may change with the setenv below.
        if (const char* old = std::getenv(name)) previous = old;
        // A null value removes the variable for the scope.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was not set before is removed again, not left as an empty one.
    ~ScopedEnv() { previous ? ::setenv(name, previous->c_str(), 1) : ::unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(DataFolder, DefaultPathFollowsXdgDataHomeWhenAbsoluteElseHome) {
    // HOME stays set for the whole test, while the blocks below end one XDG setting before the
    // next begins.
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolder::DefaultPath("tovara"), std::filesystem::path("/data/xdg/tovara"));
    }
    {
        // A relative value is ignored and the path falls back to .local/share under HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/xdg");
        EXPECT_EQ(DataFolder::DefaultPath("tovara"), std::filesystem::path("/home/player/.local/share/tovara"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(DataFolder::DefaultPath("tovara"), std::filesystem::path("/home/player/.local/share/tovara"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataFolder::DefaultPath("other game"), std::filesystem::path("/home/player/.local/share/other game"));
    }
}

}  // namespace
