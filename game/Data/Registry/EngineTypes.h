#pragma once
// Declares to the content registry the engine's authored types that are not
// user-interface widgets (those come with the screens' registration): the
// scene components content places (cameras, lights, renderers, 3D texts,
// colliders and bodies, splines, navigation, animation, particles, audio), the
// records and enums of their fields.
namespace Engine {
class ComponentRegistry;
}

namespace Tovara::Registry {

class EngineTypes {
public:
    static void Register(Engine::ComponentRegistry& registry);

private:
    static void RegisterEnums(Engine::ComponentRegistry& registry);
    static void RegisterRender(Engine::ComponentRegistry& registry);
    static void RegisterPhysics(Engine::ComponentRegistry& registry);
    static void RegisterMotion(Engine::ComponentRegistry& registry);
    static void RegisterEffects(Engine::ComponentRegistry& registry);
};

}  // namespace Tovara::Registry
