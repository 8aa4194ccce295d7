#pragma once
// The source tree the tests were built from: $TOVARA_SOURCE_DIR when set (ctest
// sets it), else the folder the build was configured from, so that a test
// binary run by hand finds the content too.
#include <cstdlib>
#include <filesystem>

namespace TestSupport {

inline std::filesystem::path SourceTree() {
    if (const char* dir = std::getenv("TOVARA_SOURCE_DIR"); dir && *dir) return dir;
    return TOVARA_SOURCE_TREE;
}

}  // namespace TestSupport
