#include "engine/core/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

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

bool SystemUrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) return false;
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // Reap it without blocking the frame: a detached waiter is not worth a
    // thread, so collect it now if it already finished, else leave it to init.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace Engine
