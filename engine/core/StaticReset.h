#pragma once
// Game code keeps a few process-wide values (a singleton instance, static
// events). Each registers a reset here, and every new World runs them all, so
// nothing static outlives the World that made it.
#include <functional>

namespace Engine {

class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
    static void RunAll();
};

}  // namespace Engine
