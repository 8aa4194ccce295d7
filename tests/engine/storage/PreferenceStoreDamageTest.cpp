/*
 * Puts damaged, missing or backup preference files on disk, opens a PreferenceStore on them and
 * checks the values, the files and the exact log line. A damaged store is moved to a numbered name
 * beside it; the values then come from the .bak file if that is usable, otherwise the store starts
 * empty. Tests then open the file a second time with a fresh log, to show that the trouble was
 * dealt with once and saving works again.
 */
#include <gtest/gtest.h>

#include "TestFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"

namespace {

using Engine::AtomicFile;
using Engine::PreferenceStore;

// Capturing begins in the constructor, so a log made before the store records what is said while
// the store loads.
struct QuietLog : Engine::Log {
    QuietLog() {
        echoToStdout = false;
        StartCapture();
    }
};

// Each value is an object whose one key names its type. This text serves as the usable backup.
const std::string goodStore = R"({"format": 1, "values": {"currentLevel": {"int": 3}, "TutorialPlayed": {"string": "YES"}}})";

// One way to spoil the store file, with the words expected between the brackets of the log line.
struct Damage {
    const char* name;
    std::string content;
    std::string reported;  // what the log line says is wrong
};

// Byte positions count from 1: byte 42 is the brace after the stray comma. The limits are just
// passed: 2147483648 is one above the largest 32-bit int, and 1e39 fits a double but not a float.
// 1e400 does not fit a double either, so it is reported as unreadable and not as a wrong value for
// its key.
const std::vector<Damage> damages = {
    {"syntax error", R"({"format": 1, "values": {"a": {"int": 3},}})", "syntax error at byte 42"},
    {"truncated", goodStore.substr(0, 40), "ends early, truncated after 40 bytes"},
    {"empty file", "", "empty file"},
    {"not an object", "[1, 2]", "not a JSON object"},
    {"no format", R"({"values": {}})", "no format number"},
    {"unknown format", R"({"format": 2, "values": {}})", "unknown format 2"},
    {"values not an object", R"({"format": 1, "values": [1]})", "no values object"},
    {"unknown value type", R"({"format": 1, "values": {"a": {"bool": true}}})", "key \"a\" has unknown type \"bool\""},
    {"int beyond 32 bits", R"({"format": 1, "values": {"a": {"int": 2147483648}}})", "key \"a\" is not a valid 32-bit int"},
    {"int with a fraction", R"({"format": 1, "values": {"a": {"int": 1.5}}})", "key \"a\" is not a valid 32-bit int"},
    {"float beyond 32 bits", R"({"format": 1, "values": {"a": {"float": 1e39}}})", "key \"a\" is not a valid 32-bit float"},
    {"number beyond any float", R"({"format": 1, "values": {"a": {"float": 1e400}}})", "a number too large to read"},
    {"float as text", R"({"format": 1, "values": {"a": {"float": "1.5"}}})", "key \"a\" is not a valid 32-bit float"},
    {"string as number", R"({"format": 1, "values": {"a": {"string": 5}}})", "key \"a\" is not a valid string"},
    {"untyped value", R"({"format": 1, "values": {"a": 3}})", "key \"a\" holds no typed value"},
    {"two types at once", R"({"format": 1, "values": {"a": {"int": 1, "string": "x"}}})", "key \"a\" holds no typed value"},
};

TEST(PreferenceStoreDamage, EachKindIsReportedOnceMovedAsideAndTheBackupIsUsed) {
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // A new folder for each kind keeps the number .damaged-1 free.
        TestFolder folder;
        const auto file = folder / "prefs.json";
        ASSERT_TRUE(AtomicFile::Write(file, damage.content));
        ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json.bak", goodStore));
        QuietLog log;
        PreferenceStore store(file, log);

        // Stops before Captured()[0] is read if nothing was logged, and also demands that the
        // whole story fits one line.
        ASSERT_EQ(log.Captured().size(), 1u);
        EXPECT_EQ(log.Captured()[0], "Preference store " + file.string() + " is damaged (" + damage.reported +
                                         "); moved aside to " + file.string() + ".damaged-1; using the backup " +
                                         file.string() + ".bak");
        EXPECT_EQ(AtomicFile::Read(folder / "prefs.json.damaged-1"), damage.content);
        // The fallbacks 1 and "NO" differ from the backup's values, so a store that came up empty
        // would show.
        EXPECT_EQ(store.GetInt("currentLevel", 1), 3);
        EXPECT_EQ(store.GetString("TutorialPlayed", "NO"), "YES");
        // Exactly the backup's two keys: the readable parts of the damaged file, such as "a", must
        // not be merged in.
        EXPECT_EQ(store.Keys().size(), 2u);

        // The game goes on: the store saves, and the next start reads it cleanly.
        store.SetInt("currentLevel", 4);
        QuietLog nextLog;
        // Opened while the first store still exists, so the value must already have been saved by
        // SetInt and not by a destructor.
        PreferenceStore next(file, nextLog);
        EXPECT_TRUE(nextLog.Captured().empty());
        // The backup text written above holds 3, so 4 shows that the new save is what was read.
        EXPECT_EQ(next.GetInt("currentLevel", 1), 4);
        EXPECT_EQ(next.GetString("TutorialPlayed", "NO"), "YES");
    }
}

TEST(PreferenceStoreDamage, WithoutAUsableBackupTheStoreStartsEmpty) {
    // Without a value in backup no .bak file is written. The ending is the last part of the log
    // line, with {bak} standing for the backup's path, which is known only once the folder exists.
    struct Case {
        const char* name;
        std::optional<std::string> backup;
        std::string ending;
    };
    const std::vector<Case> cases = {
        {"no backup", std::nullopt, "; no backup, starting empty"},
        {"damaged backup", std::string("{\"format\": 1"), "; the backup {bak} is damaged too (ends early, truncated after 12 bytes); moved aside to {bak}.damaged-1; starting empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const auto file = folder / "prefs.json";
        const std::string bak = file.string() + ".bak";
        ASSERT_TRUE(AtomicFile::Write(file, "{oops"));
        if (c.backup) {
            ASSERT_TRUE(AtomicFile::Write(bak, *c.backup));
        }
        QuietLog log;
        PreferenceStore store(file, log);

        std::string ending = c.ending;
        // Searches from the start after each replacement until no {bak} is left; 5 is the length
        // of the placeholder.
        for (auto at = ending.find("{bak}"); at != std::string::npos; at = ending.find("{bak}")) ending.replace(at, 5, bak);
        ASSERT_EQ(log.Captured().size(), 1u);
        // In "{oops" the second byte is the first that cannot follow an opening brace.
        EXPECT_EQ(log.Captured()[0], "Preference store " + file.string() + " is damaged (syntax error at byte 2); moved aside to " +
                                         file.string() + ".damaged-1" + ending);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(AtomicFile::Read(file.string() + ".damaged-1"), "{oops");
        if (c.backup) {
            EXPECT_EQ(AtomicFile::Read(bak + ".damaged-1"), *c.backup);
        }

        // An empty start must still leave a store that saves.
        store.SetString("TutorialPlayed", "YES");
        QuietLog nextLog;
        EXPECT_EQ(PreferenceStore(file, nextLog).GetString("TutorialPlayed", "NO"), "YES");
        EXPECT_TRUE(nextLog.Captured().empty());
    }
}

TEST(PreferenceStoreDamage, AMissingStoreWithABackupUsesTheBackup) {
    TestFolder folder;
    const auto file = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json.bak", goodStore));
    QuietLog log;
    PreferenceStore store(file, log);
    ASSERT_EQ(log.Captured().size(), 1u);
    // A missing file is worded differently from a damaged one, and there is nothing to move aside.
    EXPECT_EQ(log.Captured()[0], "Preference store " + file.string() + " is missing; using the backup " + file.string() + ".bak");
    EXPECT_EQ(store.GetInt("currentLevel", 1), 3);
    QuietLog nextLog;
    // The silent second start shows that loading the backup also wrote the store file again,
    // without any Set call.
    EXPECT_EQ(PreferenceStore(file, nextLog).GetInt("currentLevel", 1), 3) << "the store file is put back";
    EXPECT_TRUE(nextLog.Captured().empty());
}

TEST(PreferenceStoreDamage, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
    TestFolder folder;
    const auto file = folder / "prefs.json";
    // Numbers 1 and 2 are taken, so the next free one is 3.
    ASSERT_TRUE(AtomicFile::Write(file.string() + ".damaged-1", "first damage"));
    ASSERT_TRUE(AtomicFile::Write(file.string() + ".damaged-2", "second damage"));
    ASSERT_TRUE(AtomicFile::Write(file, "third damage"));
    QuietLog log;
    PreferenceStore store(file, log);
    ASSERT_EQ(log.Captured().size(), 1u);
    // The semicolon ends the number, so a name such as .damaged-30 would not match.
    EXPECT_NE(log.Captured()[0].find("moved aside to " + file.string() + ".damaged-3;"), std::string::npos) << log.Captured()[0];
    EXPECT_EQ(AtomicFile::Read(file.string() + ".damaged-1"), "first damage");
    EXPECT_EQ(AtomicFile::Read(file.string() + ".damaged-2"), "second damage");
    EXPECT_EQ(AtomicFile::Read(file.string() + ".damaged-3"), "third damage");
    // The file was moved, not copied. With no backup and nothing saved yet, no new store file is
    // written.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
