/*
 * Polls a folder tree by comparing snapshots that map a file's relative path to its size and write
 * time. Changed limits how often Look runs and moves a snapshot from pending to known once it
 * repeats. The constructor takes the first snapshot, so files already there are not reported.
 */
#include "tovara/ContentWatcher.h"

#include <system_error>

namespace Tovara::App {

namespace fs = std::filesystem;

ContentWatcher::ContentWatcher(fs::path contentFolder, std::chrono::milliseconds every)
    : folder(std::move(contentFolder)), lookEvery(every), lastLook(std::chrono::steady_clock::now()), known(Look()) {}

ContentWatcher::Signature ContentWatcher::Look() const {
    Signature seen;
    std::error_code error;
    // A folder that cannot be opened gives an empty signature instead of an exception.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const std::uintmax_t size = it->file_size(fileError);
        const fs::file_time_type changed = it->last_write_time(fileError);
        if (!fileError) seen[it->path().lexically_relative(folder).generic_string()] = {size, changed};
    }
    return seen;
}

bool ContentWatcher::Changed() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook < lookEvery) return false;
    lastLook = now;
    Signature seen = Look();
    if (seen == known) {
        hasPending = false;
        return false;
    }
    // With looks at 150 and 300 ms, a save at 100 is held at the first and reported at the second,
    // unless the file differs again by then.
    if (!hasPending || seen != pending) {  // still being written, or a first sight
        pending = std::move(seen);
        hasPending = true;
        return false;
    }
    known = std::move(pending);
    hasPending = false;
    return true;
}

}  // namespace Tovara::App
