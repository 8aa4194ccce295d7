#pragma once
// One entry of the pool's catalogue as content writes it: the template by name.
#include "engine/content/AssetRef.h"
#include "engine/content/Template.h"

namespace Tovara::Registry {

struct AuthoredPrefabData {
    int id = 0;
    Engine::AssetRef<const Engine::Template> prefab;
    int size = 0;
    bool showInLevelEditor = false;
};

}  // namespace Tovara::Registry
