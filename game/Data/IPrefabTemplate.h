#pragma once
// What the pool needs of a template: its name and a way to make a copy of it.
// Content supplies these from its template library; tests build them in code.
#include <string>

namespace Engine {
class GameObject;
class Transform;
class World;
}  // namespace Engine

namespace Tovara {

class IPrefabTemplate {
public:
    virtual ~IPrefabTemplate() = default;

    virtual const std::string& Name() const = 0;

    // A new copy under `parent`. If the template is active, the copy's creation
    // and first activation run inside this call.
    virtual Engine::GameObject& Instantiate(Engine::World& world, Engine::Transform* parent) const = 0;
};

}  // namespace Tovara
