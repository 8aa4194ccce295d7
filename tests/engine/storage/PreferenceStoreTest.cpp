/*
 * Drives a typed key-value store that answers from memory and saves its entries to a JSON file.
 * Tests of saved data write through one store, then build a second on the same path or read the
 * file directly, so what they compare has passed through the disk. The path of a change is setter,
 * memory, file, with the previous file kept beside it; gathering holds the last part back until a
 * commit. The captured log is the second witness: it has to stay empty where loading and saving
 * succeed, and its size is counted where a save is made to fail.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "support/TemporaryFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace {

using Engine::PreferenceStore;

// Capturing starts in the constructor, so messages from a store's own loading are caught as well.
// The log has to be declared before the store that is given it, so that it also outlives that
// store.
struct QuietLog : Engine::Log {
    QuietLog() {
        echo = false;
        StartCapture();
    }
};

TEST(PreferenceStore, AFreshStoreHasNoKeysAndAnswersDefaults) {
    TestSupport::TemporaryFolder folder{"storage"};
    QuietLog log;
    PreferenceStore store(folder / "prefs.json", log);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasKey("currentLevel"));
    EXPECT_EQ(store.GetInt("currentLevel", 1), 1);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("TutorialPlayed", "NO"), "NO");
    EXPECT_EQ(store.File(), folder / "prefs.json");
    // Answering a default must not store it, or a mere read would create the file and later pin
    // the default as a saved value.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json")) << "reading alone writes nothing";
    EXPECT_TRUE(log.Captured().empty());
}

TEST(PreferenceStore, InMemoryStoreKeepsValuesAndTouchesNoFile) {
    // Without a path there is nothing to save to, and that counts as success: LastSaveSucceeded
    // stays true after two changes.
    PreferenceStore store;
    store.SetInt("a", 4);
    store.SetString("b", "x");
    EXPECT_EQ(store.GetInt("a", 0), 4);
    EXPECT_EQ(store.GetString("b", ""), "x");
    EXPECT_TRUE(store.File().empty());
    EXPECT_TRUE(store.LastSaveSucceeded());
}

TEST(PreferenceStore, ValuesSurviveReopeningWithTheirTypes) {
    TestSupport::TemporaryFolder folder{"storage"};
    QuietLog log;
    {
        PreferenceStore store(folder / "prefs.json", log);
        store.SetInt("currentLevel", 3);
        // The two ends of the int range show any narrowing on the way: carried through a float,
        // 2147483647 would come back as 2147483648.
        store.SetInt("MoneyAmount", std::numeric_limits<int>::min());
        store.SetInt("DiamondAmount", std::numeric_limits<int>::max());
        store.SetFloat("volume", 0.1f);
        store.SetString("TutorialPlayed", "YES");
        // The bytes C3 A9 are one UTF-8 character and must not be split or re-encoded; the quotes,
        // line break and tab have to be escaped in JSON and restored on reading.
        store.SetString("greeting", "h\xC3\xA9llo \"quoted\"\n\ttabbed");
        store.SetString("empty", "");
        // The second set replaces the type along with the value, so after reopening the string is
        // found and GetInt falls back to -1 rather than to the old 5.
        store.SetInt("changesType", 5);
        store.SetString("changesType", "now a string");
    }
    PreferenceStore reopened(folder / "prefs.json", log);
    // Keys come back sorted by byte value, not in the order they were set: capitals precede small
    // letters, so TutorialPlayed stands before changesType.
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"DiamondAmount", "MoneyAmount", "TutorialPlayed", "changesType",
                                                          "currentLevel", "empty", "greeting", "volume"}));
    EXPECT_EQ(reopened.GetInt("currentLevel", 1), 3);
    EXPECT_EQ(reopened.GetInt("MoneyAmount", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened.GetInt("DiamondAmount", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(reopened.GetFloat("volume", 0), 0.1f);
    EXPECT_EQ(reopened.GetString("TutorialPlayed", "NO"), "YES");
    EXPECT_EQ(reopened.GetString("greeting", ""), "h\xC3\xA9llo \"quoted\"\n\ttabbed");
    EXPECT_TRUE(reopened.HasKey("empty"));
    // A stored empty string is a value, not a missing key, so the default must not take its place.
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetString("changesType", ""), "now a string");
    EXPECT_EQ(reopened.GetInt("changesType", -1), -1);
    EXPECT_TRUE(log.Captured().empty());
}

// No getter converts: the string "7" is not parsed as an int and the int 7 is not widened to a
// float. A caller that changes a key's type therefore sees its default until it sets the key
// again.
TEST(PreferenceStore, ATypeMismatchAnswersTheDefault) {
    PreferenceStore store;
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "7");
    EXPECT_EQ(store.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.f), -1.f);
    // A getter of the wrong type leaves the entry in place, so HasKey can be true while that
    // getter answers the default.
    EXPECT_TRUE(store.HasKey("s"));
}

TEST(PreferenceStore, FloatsReadBackBitForBitIncludingInfinitiesAndNaN) {
    TestSupport::TemporaryFolder folder{"storage"};
    QuietLog log;
    // The fixed seed gives the same floats on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    // Edge cases of the format: both zeros, the smallest subnormal, the smallest normal, the
    // largest values and the infinities, which plain JSON numbers cannot express. 16777217 is 2^24
    // + 1, which a float cannot hold, so the entry is really 16777216.
    std::vector<float> floats = {0.f, -0.f, 1e-45f, std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), 1.f / 3.f, 16777217.f};
    for (int i = 0; i < 300; ++i) {
        // The generator's result type may be wider than 32 bits, and bit_cast needs equal sizes,
        // hence the cast. Random bits cover all exponents evenly; patterns that give an infinity
        // or NaN are dropped, as these are tested by name.
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) floats.push_back(f);
    }
    {
        PreferenceStore store(folder / "prefs.json", log);
        for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    PreferenceStore reopened(folder / "prefs.json", log);
    // Comparing bits rather than values matters for zero: -0.f == 0.f is true, so a lost sign
    // would pass a plain comparison.
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat("f" + std::to_string(i), 7.f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    // NaN never equals itself and is kept out of the list above; just its being NaN is required,
    // not its exact bits.
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 0.f)));
    EXPECT_TRUE(log.Captured().empty());
}

TEST(PreferenceStore, TheFileIsTypedReadableJson) {
    TestSupport::TemporaryFolder folder{"storage"};
    QuietLog log;
    PreferenceStore store(folder / "prefs.json", log);
    store.SetInt("currentLevel", 3);
    store.SetFloat("volume", 0.25f);
    store.SetString("TutorialPlayed", "YES");
    // Comparing parsed documents ignores spacing and key order. 0.25 is exact in binary, so the
    // float and the literal are equal; a value such as 0.1 would depend on how it is printed.
    auto json = nlohmann::json::parse(*Engine::AtomicFile::Read(folder / "prefs.json"));
    EXPECT_EQ(json, nlohmann::json::parse(R"({"format": 1, "values": {"currentLevel": {"int": 3},
                  "volume": {"float": 0.25}, "TutorialPlayed": {"string": "YES"}}})"));
    EXPECT_NE(Engine::AtomicFile::Read(folder / "prefs.json")->find('\n'), std::string::npos) << "one entry a line";
}

TEST(PreferenceStore, EachChangeKeepsThePreviousFileAsBackup) {
    TestSupport::TemporaryFolder folder{"storage"};
    QuietLog log;
    PreferenceStore store(folder / "prefs.json", log);
    store.SetInt("a", 1);
    // The text with a = 1 is kept here because the next set moves it into the backup: the main
    // file then says 2 and prefs.json.bak still says 1.
    const std::string afterFirst = *Engine::AtomicFile::Read(folder / "prefs.json");
    store.SetInt("a", 2);
    EXPECT_EQ(Engine::AtomicFile::Read(folder / "prefs.json.bak"), afterFirst);
    const std::string afterSecond = *Engine::AtomicFile::Read(folder / "prefs.json");
    // Deleting is a change like setting, so it too pushes the last file, with a = 2, into the
    // backup.
    store.DeleteKey("a");
    EXPECT_EQ(Engine::AtomicFile::Read(folder / "prefs.json.bak"), afterSecond);
    // Both the file and its backup have a temporary name next to them; a finished save may leave
    // neither behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.bak.tmp"));
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllReachTheDiskAndDeleteAllLeavesNoBackup) {
    TestSupport::TemporaryFolder folder{"storage"};
    QuietLog log;
    {
        PreferenceStore store(folder / "prefs.json", log);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        store.DeleteKey("b");
        // Deleting an unknown key is allowed and leaves the other keys as they are.
        store.DeleteKey("never there");
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
    }
    {
        PreferenceStore store(folder / "prefs.json", log);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
        store.DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
    }
    // A backup left here would still hold a and c, the values DeleteAll was asked to remove.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.bak"));
    PreferenceStore store(folder / "prefs.json", log);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_TRUE(log.Captured().empty());
}

TEST(PreferenceStore, GatheredChangesCommitInOneWrite) {
    TestSupport::TemporaryFolder folder{"storage"};
    QuietLog log;
    PreferenceStore store(folder / "prefs.json", log);
    store.GatherChanges(true);
    store.SetInt("a", 1);
    store.SetString("b", "two");
    // Set and deleted within one batch, a never reaches the disk: the reopened store lists b and c
    // alone.
    store.DeleteKey("a");
    store.SetFloat("c", 3.5f);
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
    store.Commit();
    // With nothing pending a commit does no write, so the count stays at 1 after two calls.
    store.Commit();
    EXPECT_EQ(store.CommitCount(), 1);
    EXPECT_FALSE(store.HasPendingChanges());
    PreferenceStore reopened(folder / "prefs.json", log);
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"b", "c"}));
    store.SetInt("d", 4);
    store.GatherChanges(false);  // turning it off commits
    EXPECT_EQ(store.CommitCount(), 2);
}

// A save that keeps failing (here a folder in the way of the temporary file)
// is reported once, not once per try, keeps its reason for the player to see,
// and is reported again when saving works once more.
TEST(PreferenceStore, ASaveThatKeepsFailingIsReportedOnce) {
    TestSupport::TemporaryFolder folder{"storage"};
    QuietLog log;
    PreferenceStore store(folder / "prefs.json", log);
    // A folder cannot be opened as a file for writing, so the save fails even for a user whom file
    // permissions do not stop.
    std::filesystem::create_directory(folder / "prefs.json.tmp");
    for (int i = 0; i < 20; ++i) store.SetInt("a", i);
    EXPECT_FALSE(store.LastSaveSucceeded());
    // Twenty failed saves give one message. The state that suppresses the repeats has to be
    // cleared by a success, or the recovery below would not be logged.
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find("could not be saved"), std::string::npos) << log.Captured()[0];
    EXPECT_NE(store.SaveProblem().find("prefs.json.tmp"), std::string::npos) << store.SaveProblem();

    std::filesystem::remove(folder / "prefs.json.tmp");
    // A failed save is not final: the next change tries again, and success also clears the stored
    // problem.
    store.SetInt("a", 99);
    EXPECT_TRUE(store.LastSaveSucceeded());
    EXPECT_TRUE(store.SaveProblem().empty());
    ASSERT_EQ(log.Captured().size(), 2u);
    EXPECT_NE(log.Captured()[1].find("saved again"), std::string::npos) << log.Captured()[1];
    EXPECT_EQ(PreferenceStore(folder / "prefs.json", log).GetInt("a", 0), 99);
}

TEST(PreferenceStore, AFailedSaveIsLoggedAndTheValueStaysInMemory) {
    TestSupport::TemporaryFolder folder{"storage"};
    QuietLog log;
    // The store does not create its parent folder, so this path loads as an empty store and then
    // fails on the first save.
    PreferenceStore store(folder / "gone" / "prefs.json", log);
    store.SetInt("a", 5);
    EXPECT_FALSE(store.LastSaveSucceeded());
    EXPECT_EQ(store.GetInt("a", 0), 5);
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find((folder / "gone" / "prefs.json").string()), std::string::npos) << log.Captured()[0];

    std::filesystem::create_directory(folder / "gone");
    // A save writes the whole store, not just the changed key: setting b also brings a = 5, which
    // the failed save had left in memory, to the disk.
    store.SetInt("b", 6);
    EXPECT_TRUE(store.LastSaveSucceeded());
    log.ClearCaptured();
    PreferenceStore reopened(folder / "gone" / "prefs.json", log);
    EXPECT_EQ(reopened.GetInt("a", 0), 5);
    EXPECT_EQ(reopened.GetInt("b", 0), 6);
}

}  // namespace
