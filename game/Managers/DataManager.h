#pragma once
// Typed access to the preference store, a small text-file store in the
// persistent data folder, and a reset of everything saved.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/storage/PreferenceStore.h"

namespace Tovara {

class DataManager : public Engine::Component {
public:
    // Holds the store to the rules of the game's keys from creation on, ahead
    // of every manager that reads it.
    void Awake() override;
    void Initialize() {}

    // What each key of the game may hold: its type and range, and the value
    // used instead of one that breaks them (the key's default, or the nearest
    // allowed number).
    static std::vector<Engine::PreferenceStore::Rule> Rules();

    // Reads take a view of the key: a read in a steady frame allocates nothing.
    int GetData(std::string_view key, int defaultValue) const;
    std::string GetData(std::string_view key, const std::string& defaultValue) const;
    std::string GetData(std::string_view key, const char* defaultValue) const {
        return GetData(key, std::string(defaultValue));
    }
    float GetData(std::string_view key, float defaultValue) const;
    void SetData(const std::string& key, int value);
    void SetData(const std::string& key, const std::string& value);
    void SetData(const std::string& key, const char* value) { SetData(key, std::string(value)); }
    void SetData(const std::string& key, float value);

    // The persistent data folder's path with fileName appended as it is: no
    // separator is inserted, so the caller starts the name with '/'.
    std::string CombinePath(const std::string& fileName) const;

    // File access; failures of the file system are thrown as errors.
    static bool CheckFileExists(const std::string& path);
    static std::string ReadFromJson(const std::string& path);
    static void WriteToJson(const std::string& path, const std::string& json);

    // Deletes every saved key, then every folder and file inside the data
    // folder, then quits. Only a folder that is the game's own is touched: a
    // refusal or a failure is logged in one line, changes nothing, does not
    // quit and returns false.
    bool DeleteAllData();

private:
    Engine::PreferenceStore& Prefs() const;
};

}  // namespace Tovara
