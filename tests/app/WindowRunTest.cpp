// Window runs of the real executable under the offscreen driver: the window
// opens while the content loads, and the process ends without taking the GL
// driver apart. Neither may change what the player's data folder holds or
// how broken content is refused.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "RunTovara.h"
#include "support/SourceTree.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

#ifdef TOVARA_HAS_WINDOW

// Mesa keeps small allocations past the end of the process; the leak check
// of a sanitizer build is left to the platform's own tests.
constexpr const char* kOffscreen =
    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 LSAN_OPTIONS=leak_check_at_exit=0 ";

std::pair<int, std::string> RunTovara(const std::string& args, const std::string& environment = kOffscreen) {
    return AppTest::RunTovara(args, environment);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WindowRun : public testing::Test {
protected:
    const TestSupport::TemporaryFolder temporary{"window-run"};
    const fs::path& base = temporary.Path();
};

TEST_F(WindowRun, BrokenContentIsRefusedWithTheSameWordsWithOrWithoutAWindow) {
    fs::copy(TestSupport::SourceTree() / "content", base / "content", fs::copy_options::recursive);
    std::ofstream(base / "content" / "upgrades" / "stamina.json")
        << R"([{"id": 0, "price": 0, "maxStamina": "lots", "regenSpeed": 4}])";
    const std::string environment = std::string(kOffscreen) + "TOVARA_CONTENT_DIR=" + (base / "content").string() + " ";
    const auto [headlessCode, headless] = RunTovara("--headless --frames 1 --data-dir " + (base / "a").string(), environment);
    const auto [windowCode, window] = RunTovara("--frames 1 --data-dir " + (base / "b").string(), environment);
    EXPECT_EQ(headlessCode, 1);
    EXPECT_EQ(windowCode, 1);
    EXPECT_NE(window.find("content/upgrades/stamina.json: /0/maxStamina: expected an integer, got \"lots\"\n"),
              std::string::npos)
        << window;
    EXPECT_NE(window.find("tovara: the content is broken; run tovara --check-content for the list\n"), std::string::npos)
        << window;
    EXPECT_EQ(window, headless);
}

// The bot accepts the terms and starts the first day within its first
// frames: both reach the disk though the process ends without teardown,
// exactly as a headless run of the same frames writes them.
TEST_F(WindowRun, WhatThePlayDidIsOnDiskWhenTheProcessEnds) {
    const std::string args = "--autoplay --frames 60 --seed 3 --timing --data-dir ";
    const auto [windowCode, window] = RunTovara(args + (base / "window").string());
    const auto [headlessCode, headless] = RunTovara("--headless " + args + (base / "headless").string());
    ASSERT_EQ(windowCode, 0) << window;
    ASSERT_EQ(headlessCode, 0) << headless;
    for (const char* file : {"prefs.json", "analytics.jsonl"})
        EXPECT_EQ(ReadFile(base / "window" / file), ReadFile(base / "headless" / file)) << file;
    EXPECT_NE(ReadFile(base / "window" / "prefs.json").find("\"TermsAndPrivacyAccepted\""), std::string::npos);
    EXPECT_EQ(ReadFile(base / "window" / "analytics.jsonl"), "{\"seq\":1,\"event\":\"game started\",\"level\":\"1\"}\n");

    // --timing names when the launch screen and the first frame were drawn,
    // in turn, after both halves of the start were ready.
    std::smatch times;
    const std::regex line(
        "tovara: first frame on screen ([0-9]+) ms after main began \\(content and scene ready at ([0-9]+) ms, "
        "window open at ([0-9]+) ms, launch screen on screen at ([0-9]+) ms\\)\n");
    ASSERT_TRUE(std::regex_search(window, times, line)) << window;
    const int first = std::stoi(times[1]), ready = std::stoi(times[2]), open = std::stoi(times[3]),
              launch = std::stoi(times[4]);
    EXPECT_GT(ready, 0);
    EXPECT_GT(open, 0);
    EXPECT_GE(launch, std::max(ready, open));
    EXPECT_GE(first, launch);
}

// The first line says how the game is shown and why; the sound library's
// own complaints about a missing sound card stay out of the terminal.
TEST_F(WindowRun, TheFirstLineSaysHowTheGameIsShownAndAlsaKeepsQuiet) {
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LP_NUM_THREADS=1 ";
    const std::pair<std::string, std::string> cases[] = {
        {noDisplay + "SDL_AUDIODRIVER=dummy ",
         "tovara: running headless (no display: neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(kOffscreen),
         "tovara: drawing offscreen (SDL_VIDEODRIVER=offscreen): no window is shown"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa LP_NUM_THREADS=1 "
         "LSAN_OPTIONS=leak_check_at_exit=0 ",
         "tovara: drawing offscreen (SDL_VIDEODRIVER=offscreen): no window is shown"},
    };
    for (const auto& [environment, first] : cases) {
        const auto [code, out] = RunTovara("--frames 3 --data-dir " + (base / "data").string(), environment);
        EXPECT_EQ(code, 0) << out;
        EXPECT_EQ(out.substr(0, out.find('\n')), first) << environment;
        EXPECT_EQ(out.find("ALSA lib"), std::string::npos) << out;
    }
}

#endif

}  // namespace
