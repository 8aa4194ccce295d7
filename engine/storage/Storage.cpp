/*
 * Starts with preferences in memory and, once Open finds a usable folder, swaps in a store backed
 * by a file there.
 */
#include "engine/storage/Storage.h"

#include "engine/core/World.h"

namespace Engine {

Storage::Storage(World& world) : world(world) {}

void Storage::Open(const std::filesystem::path& path) {
    auto opened = std::make_unique<DataFolder>(path);
    if (!opened->Error().empty()) {
        world.GetLog().Write(opened->Error() + "; saved data stays in memory");
        return;
    }
    folder = std::move(opened);
    // Replaces the store in place, so values set before Open are dropped.
    prefs = PreferenceStore(folder->Path() / preferenceFileName, world.GetLog());
}

bool Storage::IsOpen() const { return folder != nullptr; }

DataFolder* Storage::Folder() { return folder.get(); }

PreferenceStore& Storage::Prefs() { return prefs; }

}  // namespace Engine
