/*
 * Feeds PreferenceStore damaged, missing and rule-breaking files and checks that it recovers,
 * loses no bytes and explains itself in one log line. A test writes prefs.json, and often a .bak
 * beside it, then constructs a store with a capturing log; loading happens in the constructor. The
 * bad file must be kept under a numbered .damaged name, and the values come from the backup, from
 * what can be kept of the file, or start empty. Many tests then open a second store on the same
 * file and expect it to log nothing, which shows that a readable file is in place again.
 */
#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"

namespace {

using Engine::AtomicFile;
using Engine::PreferenceStore;

// Capturing starts in the constructor, so the log has to be created before the store whose loading
// messages it should hold.
struct QuietLog : Engine::Log {
    QuietLog() {
        echo = false;
        StartCapture();
    }
};

// A valid store with one int and one string. It serves as the backup, and its first 40 bytes serve
// as the truncated case.
const std::string goodStore = R"({"format": 1, "values": {"currentLevel": {"int": 3}, "TutorialPlayed": {"string": "YES"}}})";

struct Damage {
    const char* name;
    std::string content;
    std::string reported;  // what the log line says is wrong
};

// Byte positions count from 1: byte 42 is the brace after the trailing comma. 2147483648 is one
// more than a 32-bit int holds; 1e39 fits a double but not a float, and 1e400 fits neither, so it
// is reported differently. Long text is cut to 80 characters in the log, made of the opening
// quote, 76 characters and three dots. The deeply nested cases have to stop at the level limit,
// not exhaust the stack.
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
    {"nested 100,000 deep", R"({"format": 1, "values": {"a": {"string": )" + std::string(100000, '[') +
                                std::string(100000, ']') + "}}}",
     "nested deeper than 16 levels"},
    {"a deep format", R"({"format": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
     "nested deeper than 16 levels"},
    {"a long format", R"({"format": ")" + std::string(1000000, 'x') + R"(", "values": {}})",
     "unknown format \"" + std::string(76, 'x') + "..."},
    {"a long key", R"({"format": 1, "values": {")" + std::string(1000000, 'k') + R"(": 3}})",
     "key \"" + std::string(76, 'k') + "... holds no typed value"},
};

TEST(PreferenceStoreDamage, EachKindIsReportedOnceMovedAsideAndTheBackupIsUsed) {
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TestSupport::TemporaryFolder folder{"storage"};
        const auto file = folder / "prefs.json";
        ASSERT_TRUE(AtomicFile::Write(file, damage.content));
        ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json.bak", goodStore));
        QuietLog log;
        PreferenceStore store(file, log);

        // An ASSERT, because the next line reads the first entry and must not do so on an empty
        // list.
        ASSERT_EQ(log.Captured().size(), 1u);
        EXPECT_EQ(log.Captured()[0], "Preference store " + file.string() + " is damaged (" + damage.reported +
                                         "); moved aside to " + file.string() + ".damaged-1; using the backup " +
                                         file.string() + ".bak");
        // The file set aside keeps its exact bytes, so a player's data can still be examined or
        // rescued.
        EXPECT_EQ(AtomicFile::Read(folder / "prefs.json.damaged-1"), damage.content);
        EXPECT_EQ(store.GetInt("currentLevel", 1), 3);
        EXPECT_EQ(store.GetString("TutorialPlayed", "NO"), "YES");
        // Just the backup's two keys: nothing readable in the damaged file, such as key a, is
        // mixed in.
        EXPECT_EQ(store.Keys().size(), 2u);

        // The game goes on: the store saves, and the next start reads it cleanly.
        store.SetInt("currentLevel", 4);
        QuietLog nextLog;
        // The first store is still alive here, so SetInt must already have brought the value into
        // the file, without waiting for a destructor.
        PreferenceStore next(file, nextLog);
        EXPECT_TRUE(nextLog.Captured().empty());
        EXPECT_EQ(next.GetInt("currentLevel", 1), 4);
        EXPECT_EQ(next.GetString("TutorialPlayed", "NO"), "YES");
    }
}

TEST(PreferenceStoreDamage, WithoutAUsableBackupTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::optional<std::string> backup;
        std::string ending;
    };
    // {bak} stands for the backup's path, which is known only once the temporary folder exists.
    // The damaged backup is 12 bytes long, as its message says.
    const std::vector<Case> cases = {
        {"no backup", std::nullopt, "; no backup, starting empty"},
        {"damaged backup", std::string("{\"format\": 1"), "; the backup {bak} is damaged too (ends early, truncated after 12 bytes); moved aside to {bak}.damaged-1; starting empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TemporaryFolder folder{"storage"};
        const auto file = folder / "prefs.json";
        const std::string bak = file.string() + ".bak";
        ASSERT_TRUE(AtomicFile::Write(file, "{oops"));
        if (c.backup) {
            ASSERT_TRUE(AtomicFile::Write(bak, *c.backup));
        }
        QuietLog log;
        PreferenceStore store(file, log);

        std::string ending = c.ending;
        // Replaces the five characters of {bak} until none are left. This ends only because the
        // path put in does not contain {bak} itself.
        for (auto at = ending.find("{bak}"); at != std::string::npos; at = ending.find("{bak}")) ending.replace(at, 5, bak);
        ASSERT_EQ(log.Captured().size(), 1u);
        // Byte 2 is the o of oops, where a quoted key or a closing brace would have to stand.
        EXPECT_EQ(log.Captured()[0], "Preference store " + file.string() + " is damaged (syntax error at byte 2); moved aside to " +
                                         file.string() + ".damaged-1" + ending);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(AtomicFile::Read(file.string() + ".damaged-1"), "{oops");
        if (c.backup) {
            EXPECT_EQ(AtomicFile::Read(bak + ".damaged-1"), *c.backup);
        }

        // A store that had to start empty can still be written, and its first save creates a file
        // that the next start reads.
        store.SetString("TutorialPlayed", "YES");
        QuietLog nextLog;
        EXPECT_EQ(PreferenceStore(file, nextLog).GetString("TutorialPlayed", "NO"), "YES");
        EXPECT_TRUE(nextLog.Captured().empty());
    }
}

// A store file that is gone while its backup exists is logged, unlike a clean load, but there is
// nothing to move aside. The values are written back without a Set call.
TEST(PreferenceStoreDamage, AMissingStoreWithABackupUsesTheBackup) {
    TestSupport::TemporaryFolder folder{"storage"};
    const auto file = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json.bak", goodStore));
    QuietLog log;
    PreferenceStore store(file, log);
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_EQ(log.Captured()[0], "Preference store " + file.string() + " is missing; using the backup " + file.string() + ".bak");
    EXPECT_EQ(store.GetInt("currentLevel", 1), 3);
    QuietLog nextLog;
    EXPECT_EQ(PreferenceStore(file, nextLog).GetInt("currentLevel", 1), 3) << "the store file is put back";
    EXPECT_TRUE(nextLog.Captured().empty());
}

// The number is the first free one: 1 and 2 are taken, so the third file becomes .damaged-3.
TEST(PreferenceStoreDamage, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
    TestSupport::TemporaryFolder folder{"storage"};
    const auto file = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(file.string() + ".damaged-1", "first damage"));
    ASSERT_TRUE(AtomicFile::Write(file.string() + ".damaged-2", "second damage"));
    ASSERT_TRUE(AtomicFile::Write(file, "third damage"));
    QuietLog log;
    PreferenceStore store(file, log);
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find("moved aside to " + file.string() + ".damaged-3;"), std::string::npos) << log.Captured()[0];
    EXPECT_EQ(AtomicFile::Read(file.string() + ".damaged-1"), "first damage");
    EXPECT_EQ(AtomicFile::Read(file.string() + ".damaged-2"), "second damage");
    EXPECT_EQ(AtomicFile::Read(file.string() + ".damaged-3"), "third damage");
    // With no backup and nothing set yet, no new store file is written, so the old name stays
    // free.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace

namespace {

using Rule = PreferenceStore::Rule;

// currentLevel has to be an int of at least 1, MoneyAmount and ItemUpgradeLevel ints of at least
// 0, and TutorialPlayed a string, which has no lower bound.
const std::vector<Rule> rules = {
    {"currentLevel", 1, 1},
    {"MoneyAmount", 0, 0},
    {"ItemUpgradeLevel", 0, 0},
    {"TutorialPlayed", std::string("NO")},
};

// Builds a store with two good values and one under test. For currentLevel or MoneyAmount the key
// then appears twice, and the tests rely on the later one counting: with MoneyAmount at -50, the
// text holds 40 first and -50 after it, and -50 is what gets reported.
std::string StoreWith(const std::string& key, const std::string& typedValue) {
    return R"({"format": 1, "values": {"currentLevel": {"int": 3}, "MoneyAmount": {"int": 40}, ")" + key +
           R"(": )" + typedValue + "}}";
}

struct Forbidden {
    const char* name;
    std::string key, typedValue;
    std::string reported;
    PreferenceStore::Value sane;  // what the key holds when no backup helps
};

// The sane value depends on what was found. An int below the limit rises to it, so -5 becomes 1
// for currentLevel. A float loses its fraction, so 12.75 becomes 12. A value of the wrong kind
// that yields no number, such as three, gives way to the rule's 0, and an int in place of a string
// to NO.
const std::vector<Forbidden> forbidden = {
    {"negative money", "MoneyAmount", R"({"int": -50})", "key \"MoneyAmount\" holds -50, below the least allowed 0", 0},
    {"day zero", "currentLevel", R"({"int": 0})", "key \"currentLevel\" holds 0, below the least allowed 1", 1},
    {"day below zero", "currentLevel", R"({"int": -5})", "key \"currentLevel\" holds -5, below the least allowed 1", 1},
    {"money as a float", "MoneyAmount", R"({"float": 12.75})",
     "key \"MoneyAmount\" holds the float 12.75 where an int is expected", 12},
    {"a level as a string", "ItemUpgradeLevel", R"({"string": "three"})",
     "key \"ItemUpgradeLevel\" holds the string \"three\" where an int is expected", 0},
    {"a long string as a level", "ItemUpgradeLevel", R"({"string": ")" + std::string(100000, 'z') + R"("})",
     "key \"ItemUpgradeLevel\" holds the string \"" + std::string(76, 'z') + "... where an int is expected", 0},
    {"a flag as an int", "TutorialPlayed", R"({"int": 1})",
     "key \"TutorialPlayed\" holds the int 1 where a string is expected", std::string("NO")},
};

// With a clean backup the backup is used; without one the file's other
// values stay and the forbidden one takes a sane value. Either way the file
// is kept aside as it was, and the next start reads a clean store.
TEST(PreferenceStoreRules, AForbiddenValueIsReportedSetAsideAndReplaced) {
    for (const bool withBackup : {true, false}) {
        for (const Forbidden& bad : forbidden) {
            SCOPED_TRACE(std::string(bad.name) + (withBackup ? ", with a backup" : ", without a backup"));
            TestSupport::TemporaryFolder folder{"storage"};
            const auto file = folder / "prefs.json";
            const std::string content = StoreWith(bad.key, bad.typedValue);
            ASSERT_TRUE(AtomicFile::Write(file, content));
            if (withBackup) {
                ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json.bak", goodStore));
            }
            QuietLog log;
            {
                PreferenceStore store(file, log, rules);
                ASSERT_EQ(log.Captured().size(), 1u);
                const std::string& line = log.Captured()[0];
                // rfind with position 0 can match only at the very start, so this tests a prefix.
                // The rest of the line depends on whether there is a backup.
                EXPECT_EQ(line.rfind("Preference store " + file.string() + " is damaged (" + bad.reported +
                                         "); moved aside to " + file.string() + ".damaged-1; ",
                                     0),
                          0u)
                    << line;
                EXPECT_LT(line.size(), 400u) << "values are quoted shortly";
                EXPECT_EQ(AtomicFile::Read(folder / "prefs.json.damaged-1"), content) << "nothing is overwritten";
                if (withBackup) {
                    EXPECT_NE(line.find("using the backup"), std::string::npos) << line;
                    EXPECT_EQ(store.GetInt("currentLevel", 1), 3);
                    EXPECT_EQ(store.GetString("TutorialPlayed", "NO"), "YES");
                    continue;
                }
                // The other value must survive the repair: currentLevel keeps its 3 unless it is
                // the forbidden key itself.
                if (bad.key != "currentLevel") {
                    EXPECT_EQ(store.GetInt("currentLevel", 1), 3);
                }
                // The fallbacks -1 and ? differ from all the sane values in the table, so a key
                // that was merely dropped would fail here.
                if (auto* sane = std::get_if<int>(&bad.sane)) {
                    EXPECT_EQ(store.GetInt(bad.key, -1), *sane);
                } else {
                    EXPECT_EQ(store.GetString(bad.key, "?"), std::get<std::string>(bad.sane));
                }
            }
            QuietLog nextLog;
            // The first store is already destroyed, so this one sees only the file. It gets the
            // same rules, since without them a forbidden value would load silently.
            PreferenceStore next(file, nextLog, rules);
            EXPECT_TRUE(nextLog.Captured().empty()) << "the clean store was put in place";
        }
    }
}

TEST(PreferenceStoreRules, RulesGivenLaterReadTheFileAgainUnderThem) {
    TestSupport::TemporaryFolder folder{"storage"};
    const auto file = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(file, StoreWith("MoneyAmount", R"({"int": -7})")));
    QuietLog log;
    PreferenceStore store(file, log);
    // Without rules a negative amount is an ordinary int: it loads as it stands, and the file is
    // left alone.
    EXPECT_EQ(store.GetInt("MoneyAmount", 0), -7);
    // Enforce goes back to the file and treats it as a constructor given these rules would: it
    // logs the value, sets the file aside and raises the amount to 0.
    store.Enforce(rules);
    EXPECT_EQ(store.GetInt("MoneyAmount", -1), 0);
    EXPECT_TRUE(log.Contains("key \"MoneyAmount\" holds -7, below the least allowed 0"));
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json.damaged-1"));
}

}  // namespace
