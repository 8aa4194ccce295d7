/*
 * Sends events through JsonLinesAnalytics into a temporary folder and reads the file back, to fix
 * both the text on disk and the way a new sink carries on from an older file. Contents returns the
 * raw bytes and Lines the parsed events, so tests can check spelling and meaning separately. Where
 * a file must be closed before it is opened again, its stream or sink lives in an inner scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/JsonLinesAnalytics.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::JsonLinesAnalytics;
using nlohmann::json;

class JsonLinesAnalyticsTest : public ::testing::Test {
protected:
    // The data folder is not created here, so a sink opened on this path has to make it.
    void SetUp() override { file = folder / "data" / "analytics.jsonl"; }

    std::string Contents() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Suits only files made of whole events, because json::parse throws on a broken line. The test
    // with a cut line splits the text itself.
    std::vector<json> Lines() const {
        std::vector<json> lines;
        std::istringstream in(Contents());
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    const TestSupport::TemporaryFolder folder{"analytics"};
    fs::path file;
};

TEST_F(JsonLinesAnalyticsTest, EachEventIsOneJsonLineOnDiskAtOnce) {
    JsonLinesAnalytics sink(file);
    ASSERT_TRUE(sink.IsOpen());
    sink.GameStarted("3");
    sink.GameFinished(true, 120.0f, "3");
    sink.GameStarted("4");
    sink.GameFinished(false, 35.5f, "4");

    // Read while the sink is still open: every line has been flushed.
    const std::string text = Contents();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<json> lines = Lines();
    const std::vector<json> expected = {
        {{"seq", 1}, {"event", "game started"}, {"level", "3"}},
        {{"seq", 2}, {"event", "game finished"}, {"completed", true}, {"score", 120.0}, {"level", "3"}},
        {{"seq", 3}, {"event", "game started"}, {"level", "4"}},
        {{"seq", 4}, {"event", "game finished"}, {"completed", false}, {"score", 35.5}, {"level", "4"}},
    };
    // Parsed values compare equal whatever the order of their keys, and 120 equals 120.0, so the
    // raw text is searched as well.
    EXPECT_EQ(lines, expected);
    // The publisher reads the level as text and the score as a float, also for whole amounts.
    EXPECT_NE(text.find(R"("score":120.0,"level":"3")"), std::string::npos) << text;
    EXPECT_EQ(text.find("time"), std::string::npos);
}

TEST_F(JsonLinesAnalyticsTest, ReopeningAppendsAndCarriesTheSequenceOn) {
    {
        JsonLinesAnalytics sink(file);
        sink.GameStarted("1");
        sink.GameFinished(true, 10.0f, "1");
    }
    const std::string before = Contents();
    {
        JsonLinesAnalytics sink(file);
        EXPECT_EQ(sink.NextSequence(), 3);
        sink.GameStarted("2");
    }
    const std::string after = Contents();
    // The old bytes must still be there unchanged at the front, so the sink appends and does not
    // rewrite.
    EXPECT_EQ(after.substr(0, before.size()), before);
    const std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], (json{{"seq", 3}, {"event", "game started"}, {"level", "2"}}));
}

TEST_F(JsonLinesAnalyticsTest, ALastLineCutShortDoesNotSwallowTheNextEvent) {
    fs::create_directories(file.parent_path());
    {
        std::ofstream out(file, std::ios::binary);
        // The second line stops in mid-word and has no newline, as after a write that was
        // interrupted.
        out << R"({"seq":1,"event":"game started","level":"1"})" << '\n' << R"({"seq":2,"event":"game fin)";
    }
    {
        JsonLinesAnalytics sink(file);
        sink.GameStarted("2");
    }
    std::istringstream in(Contents());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"seq":2,"event":"game fin)");
    // The number 2 is given again because the cut line does not count as an event. The fragment
    // stays in the file, and the new event starts on a line of its own.
    EXPECT_EQ(json::parse(lines[2]), (json{{"seq", 2}, {"event", "game started"}, {"level", "2"}}));
}

// Only the end of a long history is read; the numbers still carry on from
// the last whole event, past a cut line and past lines that are not events.
TEST_F(JsonLinesAnalyticsTest, ALongHistoryCarriesOnFromItsLastWholeEvent) {
    fs::create_directories(file.parent_path());
    {
        std::ofstream out(file, std::ios::binary);
        for (int seq = 1; seq <= 5000; ++seq) out << R"({"seq":)" << seq << R"(,"event":"game started","level":"1"})" << '\n';
        // A search backwards from the end must get past the cut event and 10000 bytes that are no
        // event before it meets number 5000.
        out << std::string(10000, 'x') << '\n' << R"({"seq":5001,"event":"game fin)";
    }
    JsonLinesAnalytics sink(file);
    EXPECT_EQ(sink.NextSequence(), 5001);
}

TEST_F(JsonLinesAnalyticsTest, AFileThatCannotBeOpenedDropsEventsQuietly) {
    fs::create_directories(file);  // a folder where the file should be
    JsonLinesAnalytics sink(file);
    EXPECT_FALSE(sink.IsOpen());
    sink.GameStarted("1");
    sink.GameFinished(false, 0.0f, "1");
    // Dropped events use up no numbers: after two calls the next one is still 1.
    EXPECT_EQ(sink.NextSequence(), 1);
    EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
