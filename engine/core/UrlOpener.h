#pragma once
// Hands a web address to the desktop's opener. Only http and https addresses
// are accepted, and the opener is spawned with an argument vector, never
// through a shell, so an address cannot change what runs.
#include <string>
#include <string_view>

namespace Engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed on.
    virtual bool Open(const std::string& url) = 0;

    // An absolute http(s) address without spaces or control characters.
    static bool IsAllowed(std::string_view url);
};

// Spawns `xdg-open URL` (argument vector, no shell, standard streams only)
// and collects it on a thread of its own when it ends, so the frame never waits.
class SystemUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace Engine
