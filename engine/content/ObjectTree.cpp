/*
 * Copies a compiled object tree into a World and joins one tree onto another. Build creates the
 * objects in node order, then sets references and event listeners, and activates the roots last.
 * Slots hold indices, not pointers: Build turns them into live objects through a list that runs
 * parallel to the nodes, and Append shifts them when nodes move to a new position.
 */
#include "engine/content/ObjectTree.h"

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

GameObject* ObjectAt(const std::vector<GameObject*>& objects, const ObjectTree::Slot& slot) { return objects[static_cast<std::size_t>(slot.node)]; }

// A negative component index means the slot names the object itself, so a reference setter gets
// null as its component. Other indices fit the live object because Build adds components in the
// order of the node's entries.
Component* ComponentAt(const std::vector<GameObject*>& objects, const ObjectTree::Slot& slot) {
    if (slot.component < 0) return nullptr;
    return ObjectAt(objects, slot)->Components()[static_cast<std::size_t>(slot.component)].get();
}

// The holder must name a component, since its index is used here without a test. The steps start
// from the pointer type.self gives, not from the Component base.
void* HolderField(const ObjectTree& tree, const std::vector<GameObject*>& objects, const ObjectTree::Slot& holder,
                  const std::vector<AccessStep>& steps) {
    const TypeInfo& type = *tree.nodes[static_cast<std::size_t>(holder.node)].components[static_cast<std::size_t>(holder.component)].type;
    return AccessStep::Walk(type.self(*ComponentAt(objects, holder)), steps);
}

}  // namespace

int ObjectTree::RootCount() const {
    int count = 0;
    for (const Node& n : nodes) count += n.parent < 0;
    return count;
}

int ObjectTree::Append(const ObjectTree& other, int parent) {
    const int offset = static_cast<int>(nodes.size());
    auto shift = [offset](Slot s) {
        s.node += offset;
        return s;
    };
    for (const Node& n : other.nodes) {
        // The copied entries share their prototypes with the other tree through shared_ptr.
        nodes.push_back(n);
        // With 3 nodes present and parent 1, the other tree's root gets parent 1, and its child
        // with parent 0 gets parent 3.
        nodes.back().parent = n.parent < 0 ? parent : n.parent + offset;
    }
    for (const Reference& r : other.references) references.push_back({shift(r.holder), r.steps, r.type, shift(r.target)});
    for (const EventWire& e : other.events) events.push_back({shift(e.holder), e.steps, shift(e.target), e.method});
    return offset;
}

void ObjectTree::Build(World& world, Transform* parent, std::vector<GameObject*>& roots) const {
    std::vector<GameObject*> objects;
    objects.reserve(nodes.size());
    // The caller's list may already hold roots of earlier copies; the ones from here on belong to
    // this copy.
    const std::size_t firstRoot = roots.size();
    try {
        for (const Node& node : nodes) {
            GameObject* object;
            if (node.parent < 0) {
                object = &world.CreateObject(node.name);
                // A root starts inactive whatever its flag says; the flag is applied in the last
                // loop.
                object->SetActive(false);
                roots.push_back(object);
            } else {
                object = &world.CreateObject(node.name, &objects[static_cast<std::size_t>(node.parent)]->GetTransform());
                object->SetActive(node.active);  // under an inactive root: no callbacks yet
            }
            object->tag = node.tag;
            object->layer = node.layer;
            Transform& t = object->GetTransform();
            t.SetLocalPosition(node.position);
            t.SetLocalRotation(node.rotation);
            t.SetLocalScale(node.scale);
            if (node.childCapacity > 0) t.ReserveChildren(node.childCapacity);
            for (const ComponentEntry& entry : node.components) {
                Component& c = object->AddComponent(entry.type->create());
                void* to = entry.type->self(c);
                void* from = entry.type->self(*entry.prototype);
                // Fields that content did not give keep the value create() left in them.
                for (const FieldInfo* f : entry.fields)
                    if (f->type->copy) f->type->copy(f->access(to), f->access(from));
                if (!entry.enabled) c.SetEnabled(false);
            }
            // One push per node keeps an object's position equal to its node index, which parents
            // and slots rely on.
            objects.push_back(object);
        }
        // Wired only after all objects exist, because a reference may point to a later node.
        for (const Reference& r : references)
            r.type->setReference(HolderField(*this, objects, r.holder, r.steps), ObjectAt(objects, r.target), ComponentAt(objects, r.target));
        for (const EventWire& e : events) {
            // The cast is unchecked: the steps must end at an AuthoredEvent, and the target below
            // must name a component.
            auto* event = static_cast<AuthoredEvent*>(HolderField(*this, objects, e.holder, e.steps));
            event->AddListener(e.method->bind(*ComponentAt(objects, e.target)));
        }
    } catch (...) {
        // Nothing was activated yet, so removing the copy runs no callbacks.
        for (std::size_t i = firstRoot; i < roots.size(); ++i) world.DestroyImmediate(*roots[i]);
        // Drops the pointers to the destroyed roots and leaves the caller's earlier entries.
        roots.resize(firstRoot);
        throw;
    }
    std::size_t rootIndex = firstRoot;
    for (const Node& node : nodes) {
        if (node.parent >= 0) continue;
        // Roots were appended in node order, so the index advances once for each node without a
        // parent.
        GameObject* root = roots[rootIndex++];
        // Attached before activation, so Awake and OnEnable already see the final parent.
        if (parent) root->GetTransform().SetParent(parent, false);
        root->SetActive(node.active);
    }
}

}  // namespace Engine

