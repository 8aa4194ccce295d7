#pragma once
// Runs the real tovara executable through the shell, with `environment`
// (assignments such as "SDL_VIDEODRIVER=offscreen ") before it; returns its
// exit code and everything it printed, standard error included unless
// `withStandardError` is false.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace AppTest {

inline std::pair<int, std::string> RunTovara(const std::string& args, const std::string& environment = "",
                                             bool withStandardError = true) {
    const std::string command =
        environment + std::string(TOVARA_BIN) + " " + args + (withStandardError ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), out};
}

}  // namespace AppTest
