#pragma once
// Services of the running application: the frame-rate cap, quitting and
// opening a web address.
#include <memory>
#include <string>

#include "engine/core/UrlOpener.h"

namespace Engine {

class Log;

class Application {
public:
    explicit Application(Log& log);

    // Frames per second the desktop loop aims at; -1 means uncapped.
    int targetFrameRate = -1;

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Opens an http or https address with the system opener; anything else is
    // refused with a log line. Returns whether the address was handed on.
    bool OpenURL(const std::string& url);
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener) { urlOpener = std::move(opener); }

private:
    Log& log;
    bool quitRequested = false;
    std::unique_ptr<UrlOpener> urlOpener;
};

}  // namespace Engine
