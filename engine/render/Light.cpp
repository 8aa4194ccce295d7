/*
 * Keeps the light in the World's RenderScene list while it is enabled, and takes its direction
 * from the transform on each call.
 */
#include "engine/render/Light.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace Engine {

glm::vec3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

void Light::OnEnable() { RenderScene::Add(GetWorld().System<RenderScene>().lights, *this); }
void Light::OnDisable() { RenderScene::Remove(GetWorld().System<RenderScene>().lights, *this); }

}  // namespace Engine
