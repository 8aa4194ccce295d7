#pragma once
// The real game built for a returning player: terms accepted, tutorial done,
// progress kept in `dataDir`, the log kept quiet.
#include <filesystem>

#include "Managers/GameManager.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "support/RealContent.h"

namespace WindowTest {

inline Tovara::GameManager& BuildForReturningPlayer(Engine::World& world, const std::filesystem::path& dataDir) {
    world.GetLog().echo = false;
    auto& storage = world.System<Engine::Storage>();
    storage.Open(dataDir);
    storage.Prefs().SetString("TutorialPlayed", "YES");
    storage.Prefs().SetInt("TermsAndPrivacyAccepted", 1);
    return Tovara::Registry::GameContent::BuildScene(world, TestSupport::RealContent());
}

}  // namespace WindowTest
