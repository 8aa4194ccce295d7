#pragma once
// A fresh folder of a test's own under the system's temporary folder, named
// "tovara-<tag>-XXXXXX" and unique to it (so that tests run side by side,
// in one process or many, never share one), removed with its contents when
// the test is done with it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace TestSupport {

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& tag = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("tovara-" + tag + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
        else
            ADD_FAILURE() << "cannot make a temporary folder like " << pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }

    const std::filesystem::path& Path() const { return path; }
    operator const std::filesystem::path&() const { return path; }  // where a folder is asked for
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

private:
    std::filesystem::path path;
};

}  // namespace TestSupport
