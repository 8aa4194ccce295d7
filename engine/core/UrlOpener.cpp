#include "engine/core/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

extern char** environ;

namespace Engine {

bool UrlOpener::IsAllowed(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    std::size_t schemeLength = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

namespace {

// The opener gets the standard streams and nothing else the game has open,
// whether or not a file was opened close-on-exec.
class SpawnActions {
public:
    SpawnActions() {
        posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    const posix_spawn_file_actions_t* Get() const { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};

}  // namespace

bool SystemUrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) return false;
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    SpawnActions actions;
    if (posix_spawnp(&pid, program.c_str(), actions.Get(), nullptr, argv, environ) != 0) return false;
    // The opener is waited for off the frame, so that it never lingers as a
    // zombie however long it takes.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace Engine
