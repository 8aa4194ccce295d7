// The executable's handling of its data folder and of flags it can only
// judge once the content is loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunTovara.h"
#include "support/TemporaryFolder.h"

namespace Tovara::App {
namespace {

namespace fs = std::filesystem;
using AppTest::RunTovara;

class DataFolderRun : public ::testing::Test {
protected:
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    const TestSupport::TemporaryFolder temporary{"app-data"};
    const fs::path& base = temporary.Path();
};

// Another program's folder: nothing in it is read, moved, emptied or created.
TEST_F(DataFolderRun, DeletingAllDataOfAFolderNotTheGamesChangesNothingAndFails) {
    const std::string theirs = "{\"their\": \"settings\"}";
    std::ofstream(base / "prefs.json") << theirs;
    std::ofstream(base / "prefs.json.bak") << theirs;
    auto [code, out] = RunTovara("--delete-all-data --data-dir " + base.string());
    EXPECT_NE(code, 0) << out;
    EXPECT_EQ(Lines(out), 1) << out;
    EXPECT_NE(out.find(base.string()), std::string::npos) << out;
    EXPECT_EQ(Names(base), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    EXPECT_EQ(Read(base / "prefs.json"), theirs);
    EXPECT_EQ(Read(base / "prefs.json.bak"), theirs);
}

TEST_F(DataFolderRun, DeletingAllDataEmptiesTheGamesOwnFolder) {
    auto [played, playOut] = RunTovara("--headless --autoplay --days 1 --seed 3 --data-dir " + base.string());
    ASSERT_EQ(played, 0) << playOut;
    ASSERT_TRUE(fs::exists(base / "prefs.json"));
    auto [code, out] = RunTovara("--delete-all-data --data-dir " + base.string());
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(Names(base), std::vector<std::string>{".tovara-data"});
    // A folder that is not there has nothing to delete, and is not made.
    auto [missing, missingOut] = RunTovara("--delete-all-data --data-dir " + (base / "none").string());
    EXPECT_EQ(missing, 0) << missingOut;
    EXPECT_FALSE(fs::exists(base / "none"));
}

// A first start killed while it wrote the marker leaves only its temporary
// file: the next start takes the folder as its own.
TEST_F(DataFolderRun, AFolderLeftByAKilledFirstStartIsStillTheGames) {
    std::ofstream(base / ".tovara-data.tmp") << "This folder";
    auto [code, out] = RunTovara("--delete-all-data --data-dir " + base.string());
    EXPECT_EQ(code, 0) << out;
    auto [played, playOut] = RunTovara("--headless --frames 5 --data-dir " + base.string());
    ASSERT_EQ(played, 0) << playOut;
    EXPECT_TRUE(fs::is_regular_file(base / ".tovara-data"));
    EXPECT_FALSE(fs::exists(base / ".tovara-data.tmp"));
}

TEST_F(DataFolderRun, PlayingALevelThatIsNotThereExitsWithTwoNamingIt) {
    auto [code, out] = RunTovara("--headless --frames 5 --play-level 999 --data-dir " + base.string());
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find("--play-level"), std::string::npos) << out;
    EXPECT_NE(out.find("999"), std::string::npos) << out;
}

TEST_F(DataFolderRun, AHeadlessScreenshotEndsAndSaysWhyThereIsNoPicture) {
    auto [code, out] = RunTovara("--headless --screenshot " + (base / "shot.png").string() + " --data-dir " +
                                 base.string(), "timeout 20 ");
    EXPECT_NE(code, 124) << "still running after 20 s";
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("no screenshot without a window"), std::string::npos) << out;
}

}  // namespace
}  // namespace Tovara::App
