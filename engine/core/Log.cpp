/*
 * Sends each line to standard error, to the captured list, to both or to neither, as two
 * independent switches decide, and searches what was captured.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

void Log::Write(std::string_view line) {
    if (echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    if (capturing) captured.emplace_back(line);
}

bool Log::Contains(std::string_view text) const {
    return std::any_of(captured.begin(), captured.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace Engine
