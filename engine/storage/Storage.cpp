/*
 * Keeps the preference store and data folder in step with the World: a store in memory until Open
 * puts it on the disk, with commits at each Render phase and on destruction.
 */
#include "engine/storage/Storage.h"

#include "engine/core/World.h"

namespace Engine {

Storage::Storage(World& world) : world(world) { world.Hook(FramePhase::Render, *this); }

Storage::~Storage() { prefs.Commit(); }

void Storage::Open(const std::filesystem::path& path, DataFolder::Purpose purpose) {
    prefs.Commit();
    auto opened = std::make_unique<DataFolder>(path, purpose);
    if (!opened->Error().empty()) {
        world.GetLog().Write(opened->Error() + "; saved data stays in memory");
        return;
    }
    if (purpose == DataFolder::Purpose::Clear) {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) folder = std::move(opened);
        return;
    }
    folder = std::move(opened);
    // Values set before Open are not carried over, since a store read from the file replaces the
    // old one; gathering is off in a new store and must be turned on.
    prefs = PreferenceStore(folder->Path() / preferenceFileName, world.GetLog());
    prefs.GatherChanges(true);
}

bool Storage::IsOpen() const { return folder != nullptr; }

DataFolder* Storage::Folder() { return folder.get(); }

PreferenceStore& Storage::Prefs() { return prefs; }

void Storage::Commit() { prefs.Commit(); }

// Render is the frame's last phase: everything the frame changed is known.
void Storage::OnPhase(FramePhase phase, float) {
    if (phase == FramePhase::Render) prefs.Commit();
}

}  // namespace Engine
