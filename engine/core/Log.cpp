/*
 * Writes each line to standard output, an in-memory list, both or neither, as two flags decide;
 * Contains searches only lines written while capturing was on.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

void Log::Write(std::string_view line) {
    if (echoToStdout) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (capturing) captured.emplace_back(line);
}

bool Log::Contains(std::string_view text) const {
    return std::any_of(captured.begin(), captured.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace Engine
