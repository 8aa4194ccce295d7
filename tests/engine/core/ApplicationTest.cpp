/*
 * Tests which addresses the application passes to its opener, and that quitting only sets a flag
 * to be read. A recording opener stands in for the real one, so no browser starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

struct RecordingOpener : Engine::UrlOpener {
    // Points at the test's own vector, so the addresses can still be read once the application
    // owns the opener.
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* o) : opened(o) {}
    bool Open(const std::string& url) override {
        opened->push_back(url);
        return true;
    }
};

TEST(Application, OpensOnlyHttpAndHttpsAddressesAndLogsARefusal) {
    Engine::World world;
    world.GetLog().echo = false;
    // Capture starts before the first call, so the refusal messages can be searched for
    // afterwards.
    world.GetLog().StartCapture();
    std::vector<std::string> opened;
    world.GetApplication().SetUrlOpener(std::make_unique<RecordingOpener>(&opened));

    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/terms", true},
        {"HTTP://example.org/privacy?a=1&b=2", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/$(id);ls", true},  // handed on as one argument, never to a shell
        {"https://example.org/a b", false},
        {"https://example.org/\nevil", false},
        {"ftp://example.org", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(world.GetApplication().OpenURL(url), allowed) << url;
    // Three of the ten cases are allowed, so a count of 3 shows that refused addresses never
    // reached the opener.
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_TRUE(world.GetLog().Contains("OpenURL refused"));
}

TEST(Application, QuitIsASignalTheLoopReads) {
    Engine::World world;
    EXPECT_FALSE(world.GetApplication().QuitRequested());
    world.GetApplication().Quit();
    EXPECT_TRUE(world.GetApplication().QuitRequested());
}

}  // namespace
