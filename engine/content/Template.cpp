/*
 * Builds a live copy of the stored tree and returns its first root, so the tree must have at least
 * one.
 */
#include "engine/content/Template.h"

#include <vector>

#include "engine/core/World.h"

namespace Engine {

GameObject& Template::Instantiate(World& world, Transform* parent) const {
    std::vector<GameObject*> roots;
    tree.Build(world, parent, roots);
    return *roots.front();
}

}  // namespace Engine
