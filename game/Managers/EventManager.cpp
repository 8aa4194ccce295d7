/*
 * Defines the two static events and empties both through a reset hook, because static subscriber
 * lists outlive any World.
 */
#include "Managers/EventManager.h"

#include "engine/core/StaticReset.h"

namespace Tovara {

Engine::Event<GameState> EventManager::OnGameStateChanged;
Engine::Event<> EventManager::OnTap;

namespace {
const Engine::StaticReset resetEvents([] {
    EventManager::OnGameStateChanged.Clear();
    EventManager::OnTap.Clear();
});
}

}  // namespace Tovara
