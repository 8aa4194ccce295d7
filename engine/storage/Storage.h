#pragma once
// The World's storage service: the preference store and the persistent data
// folder. Reach it as `world.System<Engine::Storage>()`. Until Open it holds an
// in-memory store (tests, headless defaults); Open moves it onto the disk.
#include <filesystem>
#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"

namespace Engine {

class World;

class Storage : public WorldSystem {
public:
    static constexpr const char* preferenceFileName = "prefs.json";

    explicit Storage(World& world);  // starts with an in-memory store and no folder

    // Opens the folder (creating it) and the store file "prefs.json" inside it.
    // A folder that cannot be used is logged; the store then stays in memory and
    // IsOpen() is false.
    void Open(const std::filesystem::path& folder);
    bool IsOpen() const;
    DataFolder* Folder();  // null until Open succeeds
    PreferenceStore& Prefs();

    void OnPhase(FramePhase, float) override {}

private:
    World& world;
    std::unique_ptr<DataFolder> folder;
    PreferenceStore prefs;
};

}  // namespace Engine
