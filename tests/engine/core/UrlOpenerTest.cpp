// The system opener is a program of its own: it must get no file the game
// has open, and must not linger as a zombie once it ends.
#include "engine/core/UrlOpener.h"
#include "support/TemporaryFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Zombie children of this process, from /proc.
int Zombies() {
    int zombies = 0;
    const std::string self = std::to_string(::getpid());
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string text;
        try {  // a process may end while it is being read
            std::ifstream stat(entry.path() / "stat");
            text.assign(std::istreambuf_iterator<char>(stat), {});
        } catch (const std::exception&) {
            continue;
        }
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos || close + 4 >= text.size()) continue;
        const char state = text[close + 2];
        std::string rest = text.substr(close + 4);
        const std::string parent = rest.substr(0, rest.find(' '));
        zombies += state == 'Z' && parent == self;
    }
    return zombies;
}

TEST(SystemUrlOpener, TheOpenerInheritsNoFileAndIsCollectedWhenItEnds) {
    const TestSupport::TemporaryFolder folder("opener");
    const fs::path out = folder / "seen";
    // A stand-in for the desktop's opener: it lists the files it was given.
    {
        std::ofstream script(folder / "xdg-open");
        script << "#!/bin/sh\nfor fd in /proc/$$/fd/*; do readlink \"$fd\"; done > '" << out.string()
               << ".part'\necho \"$1\" >> '" << out.string() << ".part'\nmv '" << out.string() << ".part' '"
               << out.string() << "'\n";
    }
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.Path().string() + ":" + oldPath).c_str(), 1);
    // Opened as a careless library would, without close-on-exec.
    const int held = ::open((folder / "held-open").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(held, 0);

    Engine::SystemUrlOpener opener;
    const bool opened = opener.Open("https://example.com/terms");
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(out)) << "the opener did not run";
    std::ifstream seen(out);
    const std::string files((std::istreambuf_iterator<char>(seen)), {});
    EXPECT_EQ(files.find("held-open"), std::string::npos) << files;
    EXPECT_NE(files.find("https://example.com/terms"), std::string::npos) << files;

    int zombies = Zombies();
    while (zombies > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        zombies = Zombies();
    }
    EXPECT_EQ(zombies, 0) << "the ended opener was never collected";
    ::close(held);
}

}  // namespace
