#pragma once
// Notices that a content file was saved: it looks at the size and the time
// of change of every file under the content folder, at most a few times a
// second, and says when any of them differs from the last look (a file
// written, added or removed). An editor that saves in two steps is seen once
// both are done: a change is reported only when two looks in a row agree.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace Tovara::App {

class ContentWatcher {
public:
    explicit ContentWatcher(std::filesystem::path folder,
                            std::chrono::milliseconds lookEvery = std::chrono::milliseconds(150));

    // True once for each settled change since the last true.
    bool Changed();
    const std::filesystem::path& Folder() const { return folder; }

private:
    using Signature = std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;
    Signature Look() const;

    std::filesystem::path folder;
    std::chrono::milliseconds lookEvery;
    std::chrono::steady_clock::time_point lastLook;
    Signature known;    // the content the game runs with, or last reported
    Signature pending;  // a change seen once, waiting for the next look to agree
    bool hasPending = false;
};

}  // namespace Tovara::App
