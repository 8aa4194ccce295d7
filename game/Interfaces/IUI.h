#pragma once

namespace Tovara {

// Something on screen that can be shown and hidden.
class IUI {
public:
    virtual ~IUI() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Tovara
