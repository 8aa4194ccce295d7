/*
 * Lists a text in its World's RenderScene while it is enabled and removes it on disable.
 */
#include "engine/render/Text3D.h"

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace Engine {

void Text3D::OnEnable() { RenderScene::Add(GetWorld().System<RenderScene>().texts, *this); }
void Text3D::OnDisable() { RenderScene::Remove(GetWorld().System<RenderScene>().texts, *this); }

}  // namespace Engine
