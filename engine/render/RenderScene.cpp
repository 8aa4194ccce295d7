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
    particleSystems.reserve(256);
    world.Hook(FramePhase::Render, *this);
}

RenderScene::~RenderScene() = default;

void RenderScene::OnPhase(FramePhase phase, float) {
    if (phase == FramePhase::Render && renderer) renderer->Render(world);
}

const std::vector<Camera*>& RenderScene::CamerasInDrawOrder() {
    // An insertion sort: stable like std::stable_sort, without its temporary
    // buffer from the heap, and quick for the few cameras a scene has.
    drawOrder.assign(cameras.begin(), cameras.end());
    for (std::size_t i = 1; i < drawOrder.size(); ++i) {
        Camera* camera = drawOrder[i];
        std::size_t j = i;
        for (; j > 0 && drawOrder[j - 1]->depth > camera->depth; --j) drawOrder[j] = drawOrder[j - 1];
        drawOrder[j] = camera;
    }
    return drawOrder;
}

}  // namespace Engine
