/*
 * Gives typed reads and writes over the storage system's preference store, plus whole-file text
 * access and a full wipe. The store is looked up again on each call, so no state is held here.
 * Reading and writing files turn a reported failure into an exception, while DeleteAllData logs
 * its outcome and then quits.
 */
#include "Managers/DataManager.h"

#include <filesystem>
#include <stdexcept>

#include "Util/Constants.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Storage.h"

namespace Tovara {

Engine::PreferenceStore& DataManager::Prefs() const { return GetWorld().System<Engine::Storage>().Prefs(); }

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

std::string DataManager::CombinePath(const std::string& fileName) const {
    Engine::DataFolder* folder = GetWorld().System<Engine::Storage>().Folder();
    // Without a folder the result is fileName alone; the folder /data and the name /a.json give
    // /data/a.json.
    return (folder ? folder->Path().string() : std::string()) + fileName;
}

// A directory at this path gives false.
bool DataManager::CheckFileExists(const std::string& path) { return std::filesystem::is_regular_file(path); }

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

void DataManager::DeleteAllData() {
    Engine::Storage& storage = GetWorld().System<Engine::Storage>();
    // Preferences are deleted even when there is no data folder to empty.
    storage.Prefs().DeleteAll();
    if (Engine::DataFolder* folder = storage.Folder()) {
        std::string error;
        if (folder->DeleteContents(&error)) GetWorld().GetLog().Write(Constants::Messages::DataDeleted);
        else GetWorld().GetLog().Write(error);
    }
    // Reached on failure too: a folder that could not be emptied is logged and the game still
    // quits.
    GetWorld().GetApplication().Quit();
}

}  // namespace Tovara
