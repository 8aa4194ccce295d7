#pragma once
// The player's key/value store: 32-bit ints, 32-bit floats and strings under
// string keys, kept in one human-readable JSON file such as
//   {"format": 1, "values": {"currentLevel": {"int": 3}, "TutorialPlayed": {"string": "YES"}}}
//
// Changes reach the disk in commits: each commit writes the whole store once,
// atomically (AtomicFile), and the file it replaces is kept as "<file>.bak".
// A store that gathers changes (GatherChanges) commits only on Commit(), so
// the keys an operation changes together reach the disk together; otherwise
// every change commits before it returns.
//
// A damaged file (bad syntax, cut short, nested too deep, wrong or unknown
// types, or a value its key's rule forbids) is reported in one log line, moved
// aside as "<file>.damaged-N" (never overwriting an earlier one, never
// deleted), and the backup is used when it reads cleanly; otherwise the store
// starts from what could be read of the file, each forbidden value replaced by
// a sane one, or empty when nothing could be read.
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class Log;

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    // What a key may hold: its type and, for ints, the allowed range. A value
    // of another type or out of range damages the store; the sane value taken
    // instead is a number of the wrong type truncated and held to the range,
    // else `fallback`.
    struct Rule {
        std::string key;
        Value fallback;
        int minimum = std::numeric_limits<int>::min();
        int maximum = std::numeric_limits<int>::max();
    };

    // Nesting deeper than this is damage: the store itself needs three levels.
    static constexpr int maxDepth = 16;

    PreferenceStore();                                       // in memory only, nothing on disk
    PreferenceStore(std::filesystem::path file, Log& log, std::vector<Rule> rules = {});  // reads the file now
    PreferenceStore(PreferenceStore&&) = default;
    PreferenceStore& operator=(PreferenceStore&&) = default;

    // Holds the store to `rules` from now on: a file-backed store is read
    // again under them (a forbidden value damages it as above); changes not
    // yet committed are committed first.
    void Enforce(std::vector<Rule> rules);

    // Reads take a view of the key, so looking up a long key allocates nothing.
    bool HasKey(std::string_view key) const;
    // The stored value, or the default when absent or stored as another type.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, const std::string& defaultValue) const;

    // Each of these commits at once, unless the store gathers changes.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // Also removes the backup, so no copy of the old values stays behind.
    void DeleteAll();
    // Forgets every value and the file without touching the disk (the files
    // are gone): from then on the store is in memory only.
    void Forget();

    // While on, changes stay in memory until Commit. Turning it off commits.
    void GatherChanges(bool on);
    bool GathersChanges() const { return gathering; }
    // Writes the changes made since the last commit, if any, in one atomic
    // write. A failed write is logged once (until a write succeeds again) and
    // the changes stay pending, so the next commit tries again.
    void Commit();
    bool HasPendingChanges() const { return pending; }
    // How many times the store file has been written since it was opened.
    int CommitCount() const { return commits; }

    const std::filesystem::path& File() const;  // empty when in memory
    std::filesystem::path BackupFile() const;   // empty when in memory
    std::vector<std::string> Keys() const;      // sorted, for the inspector

    // Whether the last save reached the disk (always true in memory).
    bool LastSaveSucceeded() const { return lastSaveSucceeded; }
    // Why the last save failed; empty when it succeeded.
    const std::string& SaveProblem() const { return saveProblem; }

private:
    void Set(const std::string& key, Value value);
    void Changed();
    void Load();
    void Save();
    void KeepBackup();
    void Report(const std::string& line) const;

    std::filesystem::path file;
    Log* log = nullptr;
    std::vector<Rule> rules;
    std::map<std::string, Value, std::less<>> values;
    bool fileIsGood = false;  // the file on disk holds a clean store, fit to be the backup
    bool lastSaveSucceeded = true;
    bool gathering = false;
    bool pending = false;
    int commits = 0;
    std::string saveProblem;
};

}  // namespace Engine
