#pragma once
// Whole-file reads and writes. A write never leaves a half-written file behind:
// the content goes to a temporary file beside the target, reaches the disk, and
// only then replaces the target in one rename, so a crash or a kill at any moment
// leaves either the old file or the new one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
public:
    // Writes the whole content: temp file in the same folder, write, flush, fsync,
    // rename over the target, fsync the folder. Returns false and fills *error
    // (naming the file and the OS error) on failure; the target is then untouched.
    // One writer per file at a time (the temp file is the target's name + ".tmp").
    static bool Write(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);
    // The same replacement in one rename, but without waiting for the disk:
    // a kill at any moment still leaves the old file or the new one (the
    // system holds what was written), and Settle makes it survive a power
    // cut too. For a write that must not hold up what comes next.
    static bool WriteUnsettled(const std::filesystem::path& file, std::string_view content,
                               std::string* error = nullptr);
    // Waits until `file` and its entry in its folder are on the disk.
    static bool Settle(const std::filesystem::path& file, std::string* error = nullptr);
    // The whole content, or nullopt with *error naming the file and the OS error.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error = nullptr);

    // The temporary file Write uses for `file`.
    static std::filesystem::path TempPathFor(const std::filesystem::path& file);

    // Where files live in memory until copied to lasting storage (a
    // browser's IndexedDB), the platform sets a hook that copies them; it is
    // called after every completed Write and every change through
    // MadeChanges, before the caller goes on. Null (the default) on a real
    // file system, where fsync already made the change last.
    using DurabilityHook = void (*)();
    static void SetDurabilityHook(DurabilityHook hook);
    // Tells the hook that files were changed by other means (removed, renamed).
    static void MadeChanges();
};

}  // namespace Engine
