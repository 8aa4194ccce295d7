/*
 * Gives the game typed access to its saved preferences, reads and writes whole text files, and can
 * wipe all saved data. Awake hands the preference store the rules for the known keys; after that
 * every read and write goes straight to the store, with no copy kept here. The file helpers turn a
 * failure into an exception, while DeleteAllData logs it and returns false.
 */
#include "Managers/DataManager.h"

#include <filesystem>
#include <stdexcept>

#include "Data/CurrencyType.h"
#include "Util/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Storage.h"

namespace Tovara {

void DataManager::Awake() { Prefs().Enforce(Rules()); }

std::vector<Engine::PreferenceStore::Rule> DataManager::Rules() {
    using Data = Constants::Data;
    using Settings = Constants::SettingsData;
    // The balance keys are joined from the currency's name and AmountWord, so a change to either
    // moves the rule to a different key.
    const std::string money = std::string(ToString(CurrencyType::Money)) + Constants::Words::AmountWord;
    const std::string diamonds = std::string(ToString(CurrencyType::Diamond)) + Constants::Words::AmountWord;
    // Data::No and Data::Hide are wrapped in std::string so that their rules carry text, unlike
    // the switches given as 0 or 1.
    return {
        {Data::CurrentLevelPref, Data::CurrentLevelPrefDefault, 1},
        {Data::CurrentLevelIDPref, Data::CurrentLevelIDPrefDefault},
        {Data::TutorialPlayedPref, std::string(Data::No)},
        {Data::ShowEnvironmentTextPref, std::string(Data::Hide)},
        {Data::TermsAndPrivacyAcceptedPref, 0},
        {Data::ItemUpgradeLevelPrefix, Data::UpgradeLevelDefault, 0},
        {Data::StaminaUpgradeLevelPrefix, Data::UpgradeLevelDefault, 0},
        {Data::DishwasherUpgradeLevelPrefix, Data::UpgradeLevelDefault, 0},
        {money, 0, 0},
        {diamonds, 0, 0},
        {Settings::VibrationsEnabledPref, 1},
        {Settings::MusicEnabledPref, 1},
        {Settings::SfxEnabledPref, 1},
    };
}

Engine::PreferenceStore& DataManager::Prefs() const { return GetWorld().System<Engine::Storage>().Prefs(); }

// The default's type picks the overload: passing 0 reads with GetInt, 0.0f with GetFloat.
int DataManager::GetData(std::string_view key, int defaultValue) const { return Prefs().GetInt(key, defaultValue); }

std::string DataManager::GetData(std::string_view key, const std::string& defaultValue) const {
    return Prefs().GetString(key, defaultValue);
}

float DataManager::GetData(std::string_view key, float defaultValue) const {
    return Prefs().GetFloat(key, defaultValue);
}

void DataManager::SetData(const std::string& key, int value) { Prefs().SetInt(key, value); }
void DataManager::SetData(const std::string& key, const std::string& value) { Prefs().SetString(key, value); }
void DataManager::SetData(const std::string& key, float value) { Prefs().SetFloat(key, value); }

// Plain joining with no separator added, so the folder's path or the file name has to bring one.
// Without a data folder the bare name comes back, which the system resolves against the working
// directory.
std::string DataManager::CombinePath(const std::string& fileName) const {
    Engine::DataFolder* folder = GetWorld().System<Engine::Storage>().Folder();
    return (folder ? folder->Path().string() : std::string()) + fileName;
}

// False for a directory as well as for a path that does not exist.
bool DataManager::CheckFileExists(const std::string& path) { return std::filesystem::is_regular_file(path); }

// Returns the raw text without parsing it. A failed read throws with the reader's message, so a
// caller for whom a missing file is normal checks CheckFileExists first.
std::string DataManager::ReadFromJson(const std::string& path) {
    std::string error;
    auto text = Engine::AtomicFile::Read(path, &error);
    if (!text) throw std::runtime_error(error);
    return *text;
}

void DataManager::WriteToJson(const std::string& path, const std::string& json) {
    std::string error;
    if (!Engine::AtomicFile::Write(path, json, &error)) throw std::runtime_error(error);
}

// True means the data was wiped and the quit was requested. If the folder cannot be emptied, it
// returns before the preferences are forgotten, and the game keeps running.
bool DataManager::DeleteAllData() {
    Engine::Storage& storage = GetWorld().System<Engine::Storage>();
    Engine::Log& log = GetWorld().GetLog();
    if (Engine::DataFolder* folder = storage.Folder()) {
        std::string error;
        if (!folder->DeleteContents(&error)) {
            log.Write(error);
            return false;
        }
        storage.Prefs().Forget();  // its files went with the folder's contents
    } else {
        // With no folder to empty, the store has to clear its own entries.
        storage.Prefs().DeleteAll();
    }
    log.Write(Constants::Messages::DataDeleted);
    GetWorld().GetApplication().Quit();
    return true;
}

}  // namespace Tovara
