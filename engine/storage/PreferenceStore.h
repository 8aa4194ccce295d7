#pragma once
// The player's key/value store: 32-bit ints, 32-bit floats and strings under
// string keys, kept in one human-readable JSON file such as
//   {"format": 1, "values": {"currentLevel": {"int": 3}, "TutorialPlayed": {"string": "YES"}}}
//
// Every Set reaches the disk before it returns, atomically (AtomicFile); the file
// it replaces is kept as "<file>.bak". A damaged file (bad syntax, cut short,
// wrong or unknown types) is reported in one log line, moved aside as
// "<file>.damaged-N" (never overwriting an earlier one, never deleted), and the
// backup is used when it reads cleanly; otherwise the store starts empty.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class Log;

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    PreferenceStore();                                       // in memory only, nothing on disk
    PreferenceStore(std::filesystem::path file, Log& log);  // reads the file now

    // Reads take a view of the key, so looking up a long key allocates nothing.
    bool HasKey(std::string_view key) const;
    // The stored value, or the default when absent or stored as another type.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, const std::string& defaultValue) const;

    // Each of these reaches the disk before returning; a failed save is logged and
    // the value stays in memory (the next change tries again).
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // Also removes the backup, so no copy of the old values stays behind.
    void DeleteAll();

    const std::filesystem::path& File() const;  // empty when in memory
    std::filesystem::path BackupFile() const;   // empty when in memory
    std::vector<std::string> Keys() const;      // sorted, for the inspector

    // Whether the last save reached the disk (always true in memory).
    bool LastSaveSucceeded() const { return lastSaveSucceeded; }

private:
    void Set(const std::string& key, Value value);
    void Load();
    void Save();
    void KeepBackup();
    void Report(const std::string& line) const;

    std::filesystem::path file;
    Log* log = nullptr;
    std::map<std::string, Value, std::less<>> values;
    bool fileIsGood = false;  // the file on disk holds a clean store, fit to be the backup
    bool lastSaveSucceeded = true;
};

}  // namespace Engine
