// Feeds arbitrary bytes to the preference store as its saved file (and, every
// other input, as its backup too): loading must never crash, hang or leak,
// whatever a damaged or hand-edited prefs.json holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// One folder per process, on a memory file system where there is one.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path shm = "/dev/shm";
        const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
        fs::path dir = base / ("tovara-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    return folder;
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = Folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = dir / "prefs.json";
    Write(file, data, size);
    if (size % 2 == 1) Write(fs::path(file.string() + ".bak"), data, size);

    Engine::Log log;
    log.echo = false;
    Engine::PreferenceStore store(file, log);
    // Read back what was kept, as the game does at start.
    for (const std::string& key : store.Keys()) {
        (void)store.GetInt(key, 0);
        (void)store.GetFloat(key, 0.0f);
        (void)store.GetString(key, "");
    }
    return 0;
}
