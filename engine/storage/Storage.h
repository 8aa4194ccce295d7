#pragma once
// The World's storage service: the preference store and the persistent data
// folder. Reach it as `world.System<Engine::Storage>()`. Until Open it holds an
// in-memory store (tests, headless defaults); Open moves it onto the disk.
//
// Once open, the store gathers the changes of a frame and commits them at the
// end of the frame in one atomic write, so that the keys one operation
// changes (a purchase: money and level; a day's end: pay-in, day counter and
// flag) reach the disk together or not at all. Commit() writes at once, and
// the store commits what is left when the World ends.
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
    ~Storage() override;

    // Opens the folder (creating it) and the store file "prefs.json" inside it.
    // A folder that cannot be used is logged; the store then stays in memory and
    // IsOpen() is false. For Clear the folder is only looked at, the store is
    // not read, and a folder that does not exist is not open.
    void Open(const std::filesystem::path& folder, DataFolder::Purpose purpose = DataFolder::Purpose::Play);
    bool IsOpen() const;
    DataFolder* Folder();  // null until Open succeeds
    PreferenceStore& Prefs();
    const PreferenceStore& Prefs() const { return prefs; }
    // Writes the changes gathered so far now, for an operation that must be
    // durable before the frame ends.
    void Commit();

    void OnPhase(FramePhase phase, float) override;

private:
    World& world;
    std::unique_ptr<DataFolder> folder;
    PreferenceStore prefs;
};

}  // namespace Engine
