/*
 * Keeps the callbacks in one list, built on first use so that static objects elsewhere can
 * register during start-up, and runs them in registration order.
 */
#include "engine/core/StaticReset.h"

#include <vector>

namespace Engine {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

StaticReset::StaticReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticReset::RunAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace Engine
