/*
 * Adapts a content template to the prefab interface by forwarding the name and the instantiation
 * to it.
 */
#pragma once
// A content template as the pool sees it.
#include "Data/IPrefabTemplate.h"
#include "engine/content/Template.h"

namespace Tovara::Registry {

class TemplatePrefab : public IPrefabTemplate {
public:
    explicit TemplatePrefab(const Engine::Template& source) : source(&source) {}

    const std::string& Name() const override { return source->Name(); }
    Engine::GameObject& Instantiate(Engine::World& world, Engine::Transform* parent) const override {
        return source->Instantiate(world, parent);
    }
    const Engine::Template& Source() const { return *source; }

private:
    // Not owned: the template must outlive this adapter, which reads it on each call.
    const Engine::Template* source;
};

}  // namespace Tovara::Registry
