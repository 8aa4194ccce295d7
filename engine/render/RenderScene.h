#pragma once
// What there is to draw in one World: the active cameras, mesh renderers,
// particle systems, 3D texts and lights, each list in the order its members
// were enabled (a member leaves on disable and the others keep their order),
// so a drawing backend iterates them without walking the scene. Last in
// every frame it calls the attached Renderer, if any; headless runs attach
// none.
#include <algorithm>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class Text3D;
class World;

class RenderScene : public WorldSystem {
public:
    explicit RenderScene(World& world);
    ~RenderScene() override;

    void OnPhase(FramePhase phase, float dt) override;

    // The backend that draws each frame; not owned. Null: nothing is drawn.
    void SetRenderer(Renderer* backend) { renderer = backend; }
    Renderer* GetRenderer() const { return renderer; }

    // Light that reaches every surface from no direction.
    glm::vec3 ambientColor{0.45f, 0.45f, 0.5f};

    const std::vector<Camera*>& Cameras() const { return cameras; }
    const std::vector<MeshRenderer*>& MeshRenderers() const { return meshRenderers; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems; }
    const std::vector<Text3D*>& Texts() const { return texts; }
    const std::vector<Light*>& Lights() const { return lights; }

    // The cameras by ascending depth (ties in enable order): the order they draw in.
    const std::vector<Camera*>& CamerasInDrawOrder();
    // The first enabled light, or null.
    Light* MainLight() const { return lights.empty() ? nullptr : lights.front(); }

private:
    friend class Camera;
    friend class Light;
    friend class MeshRenderer;
    friend class ParticleSystem;
    friend class Text3D;

    template <class T>
    static void Add(std::vector<T*>& list, T& member) {
        if (std::find(list.begin(), list.end(), &member) == list.end()) list.push_back(&member);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T& member) {
        auto it = std::find(list.begin(), list.end(), &member);
        if (it != list.end()) list.erase(it);
    }

    World& world;
    Renderer* renderer = nullptr;
    std::vector<Camera*> cameras;
    std::vector<Camera*> drawOrder;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<Text3D*> texts;
    std::vector<Light*> lights;
};

}  // namespace Engine
