#pragma once
// Opens an http or https address in a new browser tab, without giving the
// new page a handle on the game's.
#include "engine/core/UrlOpener.h"

namespace Engine {

class WebUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace Engine
