/*
 * Passes a web address to a replaceable opener after the static UrlOpener check, so a refused
 * address never reaches Open; either failure logs a line and returns false.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace Engine {

Application::Application(Log& logRef) : log(logRef), urlOpener(std::make_unique<SystemUrlOpener>()) {}

bool Application::OpenURL(const std::string& url) {
    if (!UrlOpener::IsAllowed(url)) {
        log.Write("OpenURL refused (only http and https addresses open): \"" + url + "\"");
        return false;
    }
    if (!urlOpener->Open(url)) {
        log.Write("OpenURL failed to start the opener for " + url);
        return false;
    }
    return true;
}

}  // namespace Engine
