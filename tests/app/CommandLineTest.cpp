/*
 * Checks the command line from two sides. The first tests call CommandLine::Parse in process and
 * compare the options and error texts it returns. The later ones run the program through RunTovara
 * and judge its exit code, its output and the files it leaves behind: 0 for a good run, 1 for
 * broken content, 2 for a bad flag. Runs that play the game get a data folder inside a temporary
 * one, so no saved game from elsewhere affects them. The screenshot tests are built only where
 * TOVARA_HAS_WINDOW is defined.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <vector>

#include "RunTovara.h"
#include "support/SourceTree.h"
#include "tovara/CommandLine.h"
#include "support/TemporaryFolder.h"

namespace Tovara::App {
namespace {

TEST(CommandLine, ParsesEveryFlag) {
    auto r = CommandLine::Parse({"--headless", "--frames", "10", "--seed", "42", "--data-dir", "/tmp/x",
                                 "--log-state-changes", "--delete-all-data", "--redraw-all"});
    // A failed parse stops the test here, since the options mean nothing once there is an error.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_TRUE(r.options.logStateChanges);
    EXPECT_TRUE(r.options.deleteAllData);
    EXPECT_TRUE(r.options.redrawAll);
    EXPECT_EQ(r.options.bot, "expert");  // the exact bot unless a profile is named

    // A second parse, because --bot has to be absent above to show its default, and --autoplay has
    // to be absent here to show that --bot turns it on.
    auto bot = CommandLine::Parse({"--bot", "novice", "--balance-log", "/tmp/days.jsonl"});
    ASSERT_EQ(bot.error, "");
    EXPECT_TRUE(bot.options.autoplay);  // naming a profile lets the bot play
    EXPECT_EQ(bot.options.bot, "novice");
    EXPECT_EQ(bot.options.balanceLog, "/tmp/days.jsonl");
}

TEST(CommandLine, WindowTakesWidthByHeight) {
    EXPECT_FALSE(CommandLine::Parse({}).options.window);
    // The last pair must pass, while the bad-value table below refuses a width of 100 and a height
    // of 99999. Together they put the smallest width above 100 and no higher than 200, and the
    // greatest height at 16384 or more but under 99999.
    const std::pair<std::string, WindowSize> cases[] = {
        {"540x960", {540, 960}}, {"1280x720", {1280, 720}}, {"200x16384", {200, 16384}}};
    for (const auto& [text, size] : cases) {
        auto r = CommandLine::Parse({"--window", text});
        ASSERT_EQ(r.error, "") << text;
        EXPECT_EQ(r.options.window, size) << text;
    }
}

TEST(CommandLine, CheckContentTakesAnOptionalFolder) {
    struct Case {
        std::vector<std::string> args;
        std::string dir;
        bool logs;
    };
    // The folder may be left out, so the parser has to tell a folder from the next flag. In the
    // third case --log-state-changes follows directly: it must be read as a flag, leaving the
    // folder empty and the logging on.
    const Case cases[] = {
        {{"--check-content"}, "", false},
        {{"--check-content", "/tmp/mine"}, "/tmp/mine", false},
        {{"--check-content", "--log-state-changes"}, "", true},
        {{"--check-content", "some/dir", "--log-state-changes"}, "some/dir", true},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        ASSERT_EQ(r.error, "") << c.args.size();
        EXPECT_TRUE(r.options.checkContent);
        EXPECT_EQ(r.options.contentDir, c.dir);
        EXPECT_EQ(r.options.logStateChanges, c.logs);
    }
    EXPECT_FALSE(CommandLine::Parse({"--headless"}).options.checkContent);
    EXPECT_NE(CommandLine::Usage().find("--check-content [DIR]"), std::string::npos);
}

TEST(CommandLine, NamesTheBadFlagOrValue) {
    // Three kinds of error: an unknown flag, a flag at the end without its value (the message
    // shows the value's form, N or WxH), and a value that does not fit, quoted back. An empty
    // string counts as a value given but bad, not as a missing one. A number must fill the whole
    // argument, so "1x" is refused rather than read as 1.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--frames"}, "option --frames needs a value N"},
        {{"--frames", "ten"}, "bad value for --frames: \"ten\""},
        {{"--frames", "-3"}, "bad value for --frames: \"-3\""},
        {{"--seed", "1x"}, "bad value for --seed: \"1x\""},
        {{"--data-dir", ""}, "bad value for --data-dir: \"\""},
        {{"--days", "0"}, "bad value for --days: \"0\""},
        {{"--upgrade-item-level", "-1"}, "bad value for --upgrade-item-level: \"-1\""},
        {{"--play-level", "two"}, "bad value for --play-level: \"two\""},
        {{"--window"}, "option --window needs a value WxH"},
        {{"--window", "540"}, "bad value for --window: \"540\""},
        {{"--window", "540x"}, "bad value for --window: \"540x\""},
        {{"--window", "x960"}, "bad value for --window: \"x960\""},
        {{"--window", "540X960"}, "bad value for --window: \"540X960\""},
        {{"--window", "-540x960"}, "bad value for --window: \"-540x960\""},
        {{"--window", "540x960x2"}, "bad value for --window: \"540x960x2\""},
        {{"--window", "100x960"}, "bad value for --window: \"100x960\""},
        {{"--window", "540x99999"}, "bad value for --window: \"540x99999\""},
        {{"--bot", "pro"}, "bad value for --bot: \"pro\""},
        {{"--balance-log", ""}, "bad value for --balance-log: \"\""},
    };
    for (const auto& [args, error] : cases) EXPECT_EQ(CommandLine::Parse(args).error, error);
}

using AppTest::RunTovara;

TEST(Tovara, HeadlessRunLogsTheFirstStateAndExitsCleanly) {
    const TestSupport::TemporaryFolder folder("app-test");
    // The test only names this folder and does not make it; that is left to the program.
    const std::string dir = (folder / "data").string();
    auto [code, out] = RunTovara("--headless --frames 10 --log-state-changes --data-dir " + dir);
    EXPECT_EQ(code, 0);
    // The newline in the searched text makes the state's name end there, so a longer name
    // beginning with Menu would not match.
    EXPECT_NE(out.find("StateChangedEvent => Menu\n"), std::string::npos) << out;
}

// Scripts read the bot's day lines from standard output; the log goes to
// standard error.
TEST(Tovara, WithTheBotStandardOutputCarriesTheDayLinesAlone) {
    const TestSupport::TemporaryFolder folder("app-daylines");
    const std::string dir = (folder / "data").string();
    const std::string args = "--headless --autoplay --days 2 --seed 3 --log-state-changes --data-dir " + dir;
    // The false leaves the log out of what comes back; the second run below keeps the default and
    // finds the log lines too.
    auto [code, out] = RunTovara(args, "", false);
    EXPECT_EQ(code, 0);
    std::istringstream lines(out);
    int days = 0;
    // Counts each line, whatever it begins with, so a stray line fails the prefix check and the
    // count of two as well. rfind from position 0 can match only at the start of the line.
    for (std::string line; std::getline(lines, line); ++days)
        EXPECT_EQ(line.rfind("Day ", 0), 0u) << line;
    EXPECT_EQ(days, 2) << out;
    // Clears the first run's save, so that the same arguments start afresh. The second run shows
    // that the state changes really were logged, without which the check above would prove little.
    std::filesystem::remove_all(dir);
    auto [again, everything] = RunTovara(args);
    EXPECT_NE(everything.find("StateChangedEvent => InGame\n"), std::string::npos) << everything;
}

TEST(Tovara, CheckContentPassesTheRealContent) {
    auto [code, out] = RunTovara("--check-content");
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("the content is fine"), std::string::npos) << out;
}

TEST(Tovara, CheckContentNamesTheBrokenFileAndFieldAndExitsWithOne) {
    namespace fs = std::filesystem;
    const TestSupport::TemporaryFolder base("app-content");
    // The whole content is copied and a single file replaced, so the error can come only from that
    // file.
    fs::copy(TestSupport::SourceTree() / "content", base / "content", fs::copy_options::recursive);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the program reads it.
    std::ofstream(base / "content" / "upgrades" / "stamina.json") << R"([{"id": 0, "price": 0, "maxStamina": "lots", "regenSpeed": 4}])";
    auto [code, out] = RunTovara("--check-content " + (base / "content").string());
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("content/upgrades/stamina.json: /0/maxStamina: expected an integer, got \"lots\""), std::string::npos) << out;
}

TEST(Tovara, ANumberBeyondADoubleIsNamedByTheCheckAndByTheGame) {
    namespace fs = std::filesystem;
    const TestSupport::TemporaryFolder base("app-overflow");
    fs::copy(TestSupport::SourceTree() / "content", base / "content", fs::copy_options::recursive);
    // 2e308 is well-formed JSON, but the largest double is about 1.8e308.
    std::ofstream(base / "content" / "upgrades" / "stamina.json") << R"([{"id": 0, "price": 0, "maxStamina": 2e308, "regenSpeed": 4}])";
    const std::string named = "content/upgrades/stamina.json: /0/maxStamina: the number 2e308 is beyond the range of a double\n";
    auto [checkCode, checkOut] = RunTovara("--check-content " + (base / "content").string());
    EXPECT_EQ(checkCode, 1) << checkOut;
    EXPECT_NE(checkOut.find(named), std::string::npos) << checkOut;
    // The game takes its content folder from the environment here, not from a flag, and must stop
    // with the same message and exit code as the check.
    auto [playCode, playOut] = RunTovara("--headless --frames 1 --data-dir " + (base / "data").string(),
                                         "TOVARA_CONTENT_DIR=" + (base / "content").string() + " ");
    EXPECT_EQ(playCode, 1) << playOut;
    EXPECT_NE(playOut.find(named), std::string::npos) << playOut;
}

TEST(Tovara, AutoplayPrintsOneLinePerDayAndNothingElseStartsWithDay) {
    const TestSupport::TemporaryFolder folder("app-autoplay");
    const std::string dir = (folder / "data").string();
    auto [code, out] = RunTovara("--headless --autoplay --days 2 --seed 3 --data-dir " + dir);
    EXPECT_EQ(code, 0);
    int dayLines = 0;
    std::size_t at = 0;
    // Walks the output by newlines: with one found at 10, the next line starts at 11. Log lines
    // are mixed in here, so lines without the prefix are skipped, not failed.
    for (std::size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1) {
        const std::string line = out.substr(at, nl - at);
        if (line.rfind("Day ", 0) != 0) continue;
        ++dayLines;
        EXPECT_TRUE(line.find(": Win earned ") != std::string::npos || line.find(": Fail earned ") != std::string::npos)
            << line;
    }
    EXPECT_EQ(dayLines, 2) << out;
}

TEST(Tovara, TheBalanceLogHasOneRecordPerDayThatAgreesWithItsLineAndTheShop) {
    const TestSupport::TemporaryFolder folder("app-balance");
    const std::string dir = (folder / "data").string();
    const std::string log = (folder / "days.jsonl").string();
    // No --autoplay is needed, as naming a bot profile turns it on.
    auto [code, out] = RunTovara("--headless --bot steady --days 3 --seed 5 --balance-log " + log + " --data-dir " + dir);
    ASSERT_EQ(code, 0) << out;
    std::ifstream in(log);
    std::vector<nlohmann::json> days;
    for (std::string line; std::getline(in, line);) days.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(days.size(), 3u);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const nlohmann::json& d = days[i];
        EXPECT_EQ(d["attempt"], static_cast<int>(i) + 1);
        // Rebuilds the printed line from the record. A won day 1 with 50 earned, target 40 and
        // money 70 gives "Day 1: Win earned 50 target 40 money 70". The closing newline keeps 70
        // from matching 700.
        const std::string line = "Day " + std::to_string(d["day"].get<int>()) + ": " + (d["won"] ? "Win" : "Fail") +
                                 " earned " + std::to_string(d["earned"].get<int>()) + " target " +
                                 std::to_string(d["target"].get<int>()) + " money " +
                                 std::to_string(d["money"].get<int>()) + "\n";
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
        EXPECT_EQ(d["money"], d["moneyAtStart"].get<int>() + d["earned"].get<int>());  // the day's pay goes in
        EXPECT_EQ(d["restaurantName"], "Corner Diner");
    }
    // Whatever was bought between two days was paid for with what was held.
    for (std::size_t i = 1; i < days.size(); ++i) EXPECT_LE(days[i]["moneyAtStart"], days[i - 1]["money"]);
}

#ifdef TOVARA_HAS_WINDOW
// A screenshot of the real window under the offscreen driver, taken with
// `args`; the PNG file's bytes.
std::string Screenshot(const std::string& name, const std::string& args) {
    const TestSupport::TemporaryFolder folder("shot");
    // For the name "a" the data folder is "a" and the picture "a.png" beside it.
    const std::string base = (folder / name).string();
    // Mesa keeps small allocations past the end of the process; the leak
    // check of a sanitizer build is left to the platform's own tests.
    const std::string env =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 LP_PERF=no_rast_linear "
        "LSAN_OPTIONS=leak_check_at_exit=0 ";  // one rounding: see the window tests
    auto [code, out] = RunTovara("--screenshot " + base + ".png " + args + " --data-dir " + base, env);
    // ASSERT_EQ works only in functions returning void, so a failed run goes on from here. If
    // there is no picture the result is an empty string, which the callers' size checks catch.
    EXPECT_EQ(code, 0) << out;
    std::ifstream png(base + ".png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(png), {});
}

// The same seed gives the same picture.
TEST(Tovara, AScreenshotIsAPortraitPictureAndTheSameTwice) {
    const std::string first = Screenshot("a", "--frames 60 --seed 3"), second = Screenshot("b", "--frames 60 --seed 3");
    // A PNG opens with 8 signature bytes, then the header chunk's length and type at 4 bytes each,
    // then width and height at 4 each: 24 bytes. Stopping here keeps the reads below in range.
    ASSERT_GT(first.size(), 24u);
    EXPECT_EQ(first.substr(1, 3), "PNG");
    // PNG stores numbers with the high byte first: 960 is 00 00 03 C0, or 3 * 256 + 192. Where
    // char is signed, C0 without its cast would become -64 and spoil the sum.
    auto be32 = [&](std::size_t at) {
        return (unsigned char)first[at] << 24 | (unsigned char)first[at + 1] << 16 | (unsigned char)first[at + 2] << 8 |
               (unsigned char)first[at + 3];
    };
    EXPECT_EQ(be32(16), 540u);  // width, from the header chunk
    EXPECT_EQ(be32(20), 960u);  // height
    EXPECT_EQ(first, second);
}

// Software GL redraws only what changed from frame to frame; a day of play
// (the first-launch screens, the tutorial, serving) must end on the picture
// that drawing every pixel of every frame gives.
TEST(Tovara, RedrawingOnlyWhatChangedGivesThePictureOfWholeFrames) {
    const std::string args = "--autoplay --seed 5 --frames 600";
    const std::string partial = Screenshot("p", args), whole = Screenshot("w", args + " --redraw-all");
    ASSERT_GT(partial.size(), 24u);
    // Compared as a plain bool, so that a failure does not print two PNG files' bytes.
    EXPECT_TRUE(partial == whole);
}
#endif

TEST(Tovara, AnUnknownFlagExitsWithTwoAndTheUsage) {
    auto [code, out] = RunTovara("--nope");
    // Kept apart from the 1 that broken content gives, so a caller can tell a mistyped flag from
    // bad content.
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("unknown option: --nope"), std::string::npos);
    EXPECT_NE(out.find("usage: tovara"), std::string::npos);
}

}  // namespace
}  // namespace Tovara::App
