/*
 * Checks how DataFolder decides whether a folder is the game's own, and that it deletes only
 * inside folders it owns. Ownership rests on a marker file: a new or empty folder gets one, while
 * a folder with other content and no marker can be used but not cleared. Opening with
 * Purpose::Clear makes the same decision without writing anything. The remaining tests cover
 * deletion, which must not follow links and must undo itself on failure, and the choice of the
 * default path from environment variables.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "support/TemporaryFolder.h"
#include "engine/storage/AtomicFile.h"

namespace {

using Engine::AtomicFile;
using Engine::DataFolder;

const std::string marker(DataFolder::markerName);

// The ASSERT leaves only this helper, not the test that called it. The parent folder has to exist
// already, since AtomicFile does not create it.
void Touch(const std::filesystem::path& file) { ASSERT_TRUE(AtomicFile::Write(file, "content")); }

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory iteration has no defined order, so the names are sorted before tests compare them.
    // Only the top level is listed, dot files and the marker included.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFolder, AFolderCreatedOrFoundEmptyIsOwnedAndMarked) {
    TestSupport::TemporaryFolder root{"storage"};
    // Missing parents are created as well: neither a nor b exists yet.
    DataFolder created(root / "a" / "b" / "game");
    EXPECT_TRUE(created.Error().empty());
    EXPECT_TRUE(created.IsOwned());
    EXPECT_EQ(created.Path(), root / "a" / "b" / "game");
    EXPECT_EQ(Names(created.Path()), std::vector<std::string>{marker})
        << "the marker is in place before the folder is handed out, its flush to the disk still under way";
    EXPECT_TRUE(created.SettleMarker());
    EXPECT_FALSE(AtomicFile::Read(created.Path() / marker).value_or("").empty());

    std::filesystem::create_directory(root / "empty");
    // The temporary DataFolder is gone after this statement; the marker it wrote stays on disk.
    EXPECT_TRUE(DataFolder(root / "empty").IsOwned());
    EXPECT_TRUE(std::filesystem::exists(root / "empty" / marker));

    Touch(created.Path() / "save.txt");
    EXPECT_TRUE(DataFolder(created.Path()).IsOwned()) << "the marker keeps it owned once it has content";
}

TEST(DataFolder, AFolderWithOtherThingsIsUsedButNotOwnedAndNeverCleared) {
    TestSupport::TemporaryFolder root{"storage"};
    Touch(root / "someone-elses.txt");
    DataFolder folder(root.Path());
    EXPECT_TRUE(folder.Error().empty());
    // Not owning a folder is no error: Error() stays empty, and the refusal comes only when
    // DeleteContents is called.
    EXPECT_FALSE(folder.IsOwned());
    EXPECT_FALSE(std::filesystem::exists(root / marker));

    std::string error;
    EXPECT_FALSE(folder.DeleteContents(&error));
    // The refusal has to name both the folder and the marker that is absent from it.
    EXPECT_NE(error.find(root.Path().string()), std::string::npos) << error;
    EXPECT_NE(error.find(marker), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists(root / "someone-elses.txt"));
}

TEST(DataFolder, AFileInTheWayIsAnError) {
    TestSupport::TemporaryFolder root{"storage"};
    Touch(root / "file");
    DataFolder folder(root / "file");
    EXPECT_NE(folder.Error().find((root / "file").string()), std::string::npos) << folder.Error();
    EXPECT_FALSE(folder.IsOwned());
}

TEST(DataFolder, DeleteContentsRemovesFoldersAndFilesAndKeepsTheMarker) {
    TestSupport::TemporaryFolder root{"storage"};
    DataFolder folder(root / "game");
    std::filesystem::create_directories(folder.Path() / "saves" / "deep" / "deeper");
    Touch(folder.Path() / "saves" / "deep" / "deeper" / "slot.json");
    Touch(folder.Path() / "prefs.json");
    Touch(folder.Path() / ".hidden");
    std::string error;
    ASSERT_TRUE(folder.DeleteContents(&error)) << error;
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{marker});
    EXPECT_TRUE(folder.IsOwned());
}

TEST(DataFolder, DeleteContentsRemovesLinksAsLinksAndLeavesTheirTargets) {
    TestSupport::TemporaryFolder root{"storage"};
    std::filesystem::create_directories(root / "outside" / "sub");
    Touch(root / "outside" / "sub" / "precious.txt");
    Touch(root / "outside-file.txt");
    DataFolder folder(root / "game");
    std::filesystem::create_directory_symlink(root / "outside", folder.Path() / "link-to-folder");
    std::filesystem::create_symlink(root / "outside-file.txt", folder.Path() / "link-to-file");
    std::filesystem::create_directory(folder.Path() / "real");
    // A link below a real folder is met only while descending, so the rule for links has to hold
    // at depth too, not just for the top entries.
    std::filesystem::create_directory_symlink(root / "outside", folder.Path() / "real" / "nested-link");
    // std::filesystem::exists follows links and returns false for this one, so a deletion that
    // asked it first would leave the link behind.
    std::filesystem::create_symlink(root / "nowhere", folder.Path() / "dangling");

    std::string error;
    ASSERT_TRUE(folder.DeleteContents(&error)) << error;
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{marker});
    EXPECT_EQ(AtomicFile::Read(root / "outside" / "sub" / "precious.txt"), "content");
    EXPECT_EQ(AtomicFile::Read(root / "outside-file.txt"), "content");
}

// A first start killed while writing the marker leaves only its temporary
// file: the folder is still the game's to take.
TEST(DataFolder, AMarkerCutShortDoesNotMakeTheFolderSomeoneElses) {
    TestSupport::TemporaryFolder root{"storage"};
    std::filesystem::create_directory(root / "game");
    // Stands in for the interrupted write: the marker's temporary file is there, the marker itself
    // is not.
    Touch(AtomicFile::TempPathFor(root / "game" / marker));
    {
        DataFolder looking(root / "game", DataFolder::Purpose::Clear);
        EXPECT_TRUE(looking.IsOwned());
        EXPECT_EQ(Names(root / "game"), std::vector<std::string>{marker + ".tmp"}) << "looking changes nothing";
    }
    // Opened without the Clear purpose, the folder gets its real marker and the leftover temporary
    // file is gone.
    DataFolder folder(root / "game");
    EXPECT_TRUE(folder.IsOwned());
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{marker});
    std::string error;
    EXPECT_TRUE(folder.DeleteContents(&error)) << error;
}

TEST(DataFolder, AMarkerThatIsALinkOrAFolderDoesNotCount) {
    TestSupport::TemporaryFolder root{"storage"};
    Touch(root / "elsewhere");
    std::filesystem::create_directory(root / "linked");
    std::filesystem::create_symlink(root / "elsewhere", root / "linked" / marker);
    std::filesystem::create_directories(root / "foldered" / marker);
    for (const char* name : {"linked", "foldered"}) {
        SCOPED_TRACE(name);
        // Neither purpose may accept such a marker or replace it, so the folder keeps its single
        // entry and counts as not owned.
        for (auto purpose : {DataFolder::Purpose::Play, DataFolder::Purpose::Clear}) {
            DataFolder folder(root / name, purpose);
            EXPECT_TRUE(folder.Error().empty()) << folder.Error();
            EXPECT_FALSE(folder.IsOwned());
            std::string error;
            EXPECT_FALSE(folder.DeleteContents(&error));
            EXPECT_EQ(Names(root / name), std::vector<std::string>{marker});
        }
    }
    // The link's target still has its content, so no marker was written through the link and
    // nothing was deleted through it.
    EXPECT_EQ(AtomicFile::Read(root / "elsewhere"), "content");
}

TEST(DataFolder, LookingToClearCreatesNothing) {
    TestSupport::TemporaryFolder root{"storage"};
    DataFolder missing(root / "missing", DataFolder::Purpose::Clear);
    EXPECT_TRUE(missing.Error().empty());
    EXPECT_FALSE(std::filesystem::exists(root / "missing"));
    std::string error;
    EXPECT_TRUE(missing.DeleteContents(&error)) << "nothing there, nothing to delete";

    std::filesystem::create_directory(root / "empty");
    DataFolder empty(root / "empty", DataFolder::Purpose::Clear);
    // An empty folder counts as owned even though no marker is there to prove it.
    EXPECT_TRUE(empty.IsOwned());
    EXPECT_TRUE(Names(root / "empty").empty()) << "no marker is written when only looking";
}

// A deletion that cannot finish puts everything back where it was. Here the
// last entry cannot be moved because its path inside the deletion's folder
// would be longer than the system allows (that fails for the superuser too).
TEST(DataFolder, ADeletionThatFailsChangesNothing) {
    TestSupport::TemporaryFolder root{"storage"};
    constexpr std::size_t pathMax = 4095, nameLength = 240;
    // What the deletion's own folder adds to a moved entry's path: its name and one more slash.
    const std::size_t binLength = marker.size() + std::string(".deleting").size() + 1;
    std::filesystem::path deep = root.Path();
    // Deepens the path until a 240-character name still fits directly inside it but no longer fits
    // once moved. With a binLength of 30, a path of 3800 gives 3800 + 241 + 30 = 4071, so the loop
    // goes on; room is 54, and a slash with 53 characters makes 3854. The direct path is then
    // exactly 4095 and the moved one 4125.
    while (deep.string().size() + 1 + nameLength + binLength <= pathMax) {
        const std::size_t room = pathMax - nameLength - 1 - deep.string().size();
        // The loop condition keeps room at least as large as binLength, so room - 1 stays
        // positive. The cap of 200 keeps a folder name within the usual limit of 255.
        deep /= std::string(std::min<std::size_t>(200, room - 1), 'd');
    }
    ASSERT_LE(deep.string().size() + 1 + nameLength, pathMax);
    DataFolder folder(deep);
    ASSERT_TRUE(folder.IsOwned()) << folder.Error();
    Touch(folder.Path() / "prefs.json");
    Touch(folder.Path() / "prefs.json.bak");
    std::filesystem::create_directories(folder.Path() / "cache");
    Touch(folder.Path() / "cache" / "glyphs.bin");
    const std::string longName(nameLength, 'z');
    Touch(folder.Path() / longName);
    // Taken after all entries exist, so that the comparison after the failed deletion also shows
    // entries that were moved and not put back.
    const auto before = Names(folder.Path());

    std::string error;
    EXPECT_FALSE(folder.DeleteContents(&error));
    EXPECT_NE(error.find("nothing was deleted"), std::string::npos) << error;
    EXPECT_EQ(Names(folder.Path()), before);
    EXPECT_EQ(AtomicFile::Read(folder.Path() / "cache" / "glyphs.bin"), "content");
}

// Sets an environment variable for one scope, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // Copied into a string, because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (const char* old = std::getenv(name)) previous = old;
        // A null value means that the variable is to be absent, which differs from setting it to
        // an empty string.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { previous ? ::setenv(name, previous->c_str(), 1) : ::unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(DataFolder, WithoutAnAbsoluteHomeTheDataNeverLandsInTheCurrentFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    // The cast gives the null entry the same type as the literals; a braced list with a bare
    // nullptr would not deduce one element type.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home", "."}) {
        SCOPED_TRACE(home ? home : "(unset)");
        ScopedEnv set("HOME", home);
        const std::filesystem::path path = DataFolder::DefaultPath("tovara");
        // An empty path is accepted as well as an absolute one; what must not come back is a
        // relative path, which would resolve against the current folder.
        EXPECT_TRUE(path.empty() || path.is_absolute()) << path;
    }
    // An empty path, which DefaultPath may return, has to become an error that tells the player
    // which option to use.
    DataFolder none{std::filesystem::path()};
    EXPECT_FALSE(none.Error().empty());
    EXPECT_NE(none.Error().find("--data-dir"), std::string::npos) << none.Error();
    EXPECT_FALSE(none.IsOwned());
}

TEST(DataFolder, DefaultPathFollowsXdgDataHomeWhenAbsoluteElseHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolder::DefaultPath("tovara"), std::filesystem::path("/data/xdg/tovara"));
    }
    {
        // A relative XDG_DATA_HOME is ignored rather than resolved, and the path falls back to
        // .local/share under HOME, as it does for an empty or unset value.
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
