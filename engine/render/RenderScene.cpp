#include "engine/render/RenderScene.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Engine {

RenderScene::RenderScene(World& owner) : world(owner) {
    cameras.reserve(8);
    drawOrder.reserve(8);
    meshRenderers.reserve(2048);
    texts.reserve(64);
    lights.reserve(8);
    world.Hook(FramePhase::Render, *this);
}

RenderScene::~RenderScene() = default;

void RenderScene::OnPhase(FramePhase phase, float) {
    if (phase == FramePhase::Render && renderer) renderer->Render(world);
}

const std::vector<Camera*>& RenderScene::CamerasInDrawOrder() {
    drawOrder.assign(cameras.begin(), cameras.end());
    std::stable_sort(drawOrder.begin(), drawOrder.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return drawOrder;
}

}  // namespace Engine
