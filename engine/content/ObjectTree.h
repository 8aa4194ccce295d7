#pragma once
// The compiled form of an authored object tree (a template or a scene): the
// objects in parent-before-child order, each with its transform and its
// components as prototypes holding the authored values, plus the references
// and event wiring resolved to (object, component) slots. JSON is read once,
// at load; Build makes any number of independent copies from this form.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AccessStep.h"
#include "engine/content/TypeInfo.h"

namespace Engine {

class Component;
class GameObject;
class Transform;
class World;

class ObjectTree {
public:
    struct ComponentEntry {
        const TypeInfo* type = nullptr;
        std::shared_ptr<Component> prototype;      // holds the authored values; never attached
        std::vector<const FieldInfo*> fields;      // the fields content gave, copied into each copy
        bool enabled = true;
    };
    struct Node {
        std::string name = "GameObject";
        int parent = -1;  // index of an earlier node; -1 for a root
        bool active = true;
        std::string tag = "Untagged";
        int layer = 0;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::size_t childCapacity = 0;  // room reserved for children parented here at play time
        std::vector<ComponentEntry> components;
    };
    // An object (component = -1) or one of its components.
    struct Slot {
        int node = -1;
        int component = -1;
    };
    struct Reference {
        Slot holder;                   // the component whose field refers
        std::vector<AccessStep> steps; // from that component to the reference
        const ValueType* type = nullptr;
        Slot target;
    };
    struct EventWire {
        Slot holder;
        std::vector<AccessStep> steps;  // from that component to the AuthoredEvent
        Slot target;
        const MethodInfo* method = nullptr;
    };

    std::vector<Node> nodes;
    std::vector<Reference> references;
    std::vector<EventWire> events;

    // Makes a copy: every object is created inactive under its parent, fields
    // are copied, references resolved and events wired, and only then are the
    // roots activated by their flags, so Awake and OnEnable see complete
    // fields. The roots are put under `parent` (local values kept) and
    // appended to `roots`.
    void Build(World& world, Transform* parent, std::vector<GameObject*>& roots) const;

    // Appends another tree (a nested template) under node `parent`; returns
    // the index of its first node.
    int Append(const ObjectTree& other, int parent);

    int RootCount() const;
};

}  // namespace Engine
