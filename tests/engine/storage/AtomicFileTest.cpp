/*
 * Checks that AtomicFile replaces whole files, reports failures with path and cause, and calls its
 * durability hook after completed writes. The two ways of writing share one signature, so a test
 * can loop over them and expect the same result from both. Files are made in a temporary folder of
 * the test's own, while the hook is global and has to be removed again after use.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"

namespace {

using Engine::AtomicFile;

using Writer = bool (*)(const std::filesystem::path&, std::string_view, std::string*);

// A write that waits for the disk and one that leaves that to Settle replace
// the file the same way.
const Writer writers[] = {&AtomicFile::Write, &AtomicFile::WriteUnsettled};

TEST(AtomicFile, WritesCreateAndReplaceTheWholeContentAndLeaveNoTemporaryFile) {
    for (Writer write : writers) {
        TestSupport::TemporaryFolder folder{"storage"};
        const auto file = folder / "notes.txt";
        ASSERT_TRUE(write(file, "first version, rather long", nullptr));
        EXPECT_EQ(AtomicFile::Read(file), "first version, rather long");
        // The second text is shorter than the first, so overwriting in place without cutting the
        // file would leave a tail of the old text.
        ASSERT_TRUE(write(file, "second", nullptr));
        EXPECT_EQ(AtomicFile::Read(file), "second");
        EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(file)));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
        EXPECT_TRUE(AtomicFile::Settle(file));
        EXPECT_EQ(AtomicFile::Read(file), "second") << "settling changes nothing but where the bytes are";
    }
}

TEST(AtomicFile, KeepsBinaryContentExactly) {
    TestSupport::TemporaryFolder folder{"storage"};
    std::string content;
    // 7 and 256 share no factor, so 256 consecutive steps produce all byte values, among them zero
    // and line ends that text handling would alter.
    for (int i = 0; i < 100000; ++i) content.push_back(static_cast<char>(i * 7 % 256));
    ASSERT_TRUE(AtomicFile::Write(folder / "blob", content));
    EXPECT_EQ(AtomicFile::Read(folder / "blob"), content);
}

TEST(AtomicFile, FailuresNameTheFileAndTheCause) {
    TestSupport::TemporaryFolder folder{"storage"};
    std::string error;
    // Writing does not create missing parent folders; it fails, and the message has to contain the
    // folder's path.
    const auto missingFolderFile = folder / "no-such-folder" / "file.txt";
    for (Writer write : writers) {
        error.clear();
        EXPECT_FALSE(write(missingFolderFile, "x", &error));
        EXPECT_NE(error.find((folder / "no-such-folder").string()), std::string::npos) << error;
        EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    }

    error.clear();
    EXPECT_FALSE(AtomicFile::Settle(folder / "never-written.txt", &error));
    EXPECT_NE(error.find((folder / "never-written.txt").string()), std::string::npos) << error;

    error.clear();
    EXPECT_EQ(AtomicFile::Read(folder / "absent.txt", &error), std::nullopt);
    EXPECT_NE(error.find((folder / "absent.txt").string()), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    // A folder in the way of the target: the rename fails and the folder stays.
    std::filesystem::create_directories(folder / "taken" / "inside");
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(folder / "taken", "x", &error));
    EXPECT_NE(error.find((folder / "taken").string()), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken" / "inside"));
    // A failed rename must also clean up the temporary file written before it.
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(folder / "taken")));
}

}  // namespace

namespace {

// At namespace scope, so the hook's lambda can count without capturing anything.
int durableCalls = 0;

// Installs a counting durability hook for one test and takes it away after.
struct CountingHook {
    CountingHook() {
        durableCalls = 0;
        AtomicFile::SetDurabilityHook([] { ++durableCalls; });
    }
    // Runs even when an ASSERT leaves the test early, so the hook cannot go on counting writes of
    // later tests.
    ~CountingHook() { AtomicFile::SetDurabilityHook(nullptr); }
};

TEST(AtomicFile, TheDurabilityHookRunsAfterEachCompletedWriteOnly) {
    TestSupport::TemporaryFolder folder{"storage"};
    CountingHook hook;
    ASSERT_TRUE(AtomicFile::Write(folder / "a.json", "1"));
    EXPECT_EQ(durableCalls, 1);
    ASSERT_TRUE(AtomicFile::WriteUnsettled(folder / "a.json", "2"));
    EXPECT_EQ(durableCalls, 2) << "where files live in memory, a write not waited for is copied out all the same";
    // A write that fails changes nothing that must last.
    EXPECT_FALSE(AtomicFile::Write(folder / "missing" / "b.json", "3"));
    EXPECT_EQ(durableCalls, 2);
}

}  // namespace
