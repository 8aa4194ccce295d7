#include <cstdio>

#include "tovara/CommandLine.h"
#include "tovara/GameApp.h"

int main(int argc, char** argv) {
    using Tovara::App::CommandLine;
    auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tovara: %s\n%s", parsed.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return Tovara::App::GameApp(parsed.options).Run();
}
