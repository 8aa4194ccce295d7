/*
 * Builds an ObjectTree from the JSON of one template or scene, collecting problems as it goes.
 * CompileObject walks the entries depth first, adding a node, reading its values and components,
 * then recursing into its children. References and events in component fields arrive through the
 * sink callbacks and wait in pending lists, because their targets may come later in the document.
 * Resolve turns those paths into node and component indexes once the tree is complete. The path,
 * tree, holder and pending members belong to the compile in progress, so a nested template needs a
 * compiler of its own.
 */
#include "engine/content/TreeCompiler.h"

#include <algorithm>

#include "engine/content/ContentLimits.h"
#include "engine/core/Component.h"

namespace Engine {

namespace {

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Names the wanted component for an error message. A type without its own TypeInfo falls back to
// its description with the ending removed, so "Door reference" reads "Door".
std::string ComponentName(const ComponentRegistry& registry, const ValueType& type) {
    const TypeInfo* t = registry.FindType(type.target);
    if (t) return t->name;
    std::string words = registry.Describe(type);
    const std::string suffix = " reference";
    if (words.size() > suffix.size() && words.compare(words.size() - suffix.size(), suffix.size(), suffix) == 0)
        words.resize(words.size() - suffix.size());
    return words;
}

}  // namespace

// Success means the shared error count did not rise, so problems recorded before the call do not
// matter. Starting `path` at `pointer` makes messages read like "/objects/0/tag".
bool TreeCompiler::CompileTemplate(const Json& entry, const std::string& pointer, ObjectTree& out) {
    const std::size_t before = errors.Count();
    path = JsonPath(pointer);
    tree = &out;
    tooLarge = false;
    pendingReferences.clear();
    pendingEvents.clear();
    // A root has parent -1. It becomes node 0, the base from which reference paths are resolved;
    // if it could not be added there are no nodes and nothing to resolve.
    CompileObject(entry, -1, true);
    // Paths are checked even after other problems, so one pass reports them all.
    if (!out.nodes.empty()) Resolve(0);
    tree = nullptr;
    return errors.Count() == before;
}

bool TreeCompiler::CompileScene(const Json& document, ObjectTree& out) {
    const std::size_t before = errors.Count();
    path = JsonPath();
    tree = &out;
    tooLarge = false;
    pendingReferences.clear();
    pendingEvents.clear();
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        errors.Add("", "expected {\"objects\": [object entries]}");
    } else {
        for (const auto& [key, value] : document.items())
            if (key != "objects") errors.Add(path.Child(key), "unknown key of a scene (expected objects)");
        auto scope = path.Push("objects");
        const Json& objects = document["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            auto item = path.Push(i);
            CompileObject(objects[i], -1, false);
        }
        // Base -1 is the parent of all root objects, so the first name of a path picks a root
        // object.
        Resolve(-1);
    }
    tree = nullptr;
    return errors.Count() == before;
}

// Adds the node before its children, so in `nodes` a parent comes before its descendants, an order
// Height relies on. When no node can be added, the entry's components and children are skipped.
void TreeCompiler::CompileObject(const Json& entry, int parent, bool templateRoot) {
    if (!entry.is_object()) {
        errors.Add(path.String(), "expected an object entry, got " + ValueCodec::Show(entry));
        return;
    }
    CheckObjectKeys(entry, templateRoot);
    const int index = AddNode(entry, parent);
    if (index < 0) return;
    // A reference into `nodes` holds here because reading values adds no nodes. The later steps
    // take the index instead, since each new child may move the vector's storage.
    ReadNodeValues(entry, tree->nodes[static_cast<std::size_t>(index)]);
    if (entry.contains("components")) {
        auto scope = path.Push("components");
        ReadComponents(entry["components"], index);
    }
    if (entry.contains("children")) {
        auto scope = path.Push("children");
        ReadChildren(entry["children"], index);
    }
}

void TreeCompiler::CheckObjectKeys(const Json& entry, bool templateRoot) {
    for (const auto& [key, value] : entry.items()) {
        const bool known = IsOneOf(key, {"name", "active", "tag", "layer", "transform", "components", "children", "template"}) ||
                           (templateRoot && key == "id");
        if (!known)
            errors.Add(path.Child(key), std::string("unknown key of an object (expected name, active, tag, layer, transform, components, children, template") +
                                            (templateRoot ? ", id)" : ")"));
    }
}

// Counts levels in one forward pass. Parents -1, 0, 1, 0 give depths 1, 2, 3, 2 and so height 3; a
// tree without nodes has height 0.
std::size_t TreeCompiler::Height(const ObjectTree& other) {
    std::vector<std::size_t> depth(other.nodes.size(), 1);  // parents come before their children
    std::size_t height = 0;
    for (std::size_t i = 0; i < other.nodes.size(); ++i) {
        if (const int parent = other.nodes[i].parent; parent >= 0) depth[i] = depth[static_cast<std::size_t>(parent)] + 1;
        height = std::max(height, depth[i]);
    }
    return height;
}

// Adds the number of ancestors to the height of the new part: under a second-level parent, a
// template three levels tall reaches depth 5.
bool TreeCompiler::Fits(int parent, std::size_t more, std::size_t height) {
    std::size_t depth = height;
    for (int p = parent; p >= 0; p = tree->nodes[static_cast<std::size_t>(p)].parent) ++depth;
    const bool fits = tree->nodes.size() + more <= ContentLimits::kMaxTreeObjects && depth <= ContentLimits::kMaxTreeDepth;
    if (!fits && !tooLarge)
        errors.Add(path.String(), "more than " + std::to_string(ContentLimits::kMaxTreeObjects) + " objects, or objects nested more than " +
                                      std::to_string(ContentLimits::kMaxTreeDepth) + " deep, in one template or scene (the limits)");
    // Only silences repeated messages. A later, smaller addition is still measured afresh and may
    // fit.
    tooLarge = tooLarge || !fits;
    return fits;
}

int TreeCompiler::AddNode(const Json& entry, int parent) {
    if (!entry.contains("template")) {
        if (!Fits(parent, 1, 1)) return -1;
        tree->nodes.emplace_back();
        tree->nodes.back().parent = parent;
        return static_cast<int>(tree->nodes.size()) - 1;
    }
    // A copy of another template, whose values the entry then overrides.
    auto scope = path.Push("template");
    const Json& name = entry["template"];
    std::string problem = "expected the name of a template, got " + ValueCodec::Show(name);
    const ObjectTree* other = name.is_string() ? nested(name.get<std::string>(), problem) : nullptr;
    if (!other) {
        errors.Add(path.String(), problem);
        return -1;
    }
    if (!Fits(parent, other->nodes.size(), Height(*other))) return -1;
    return tree->Append(*other, parent);
}

// Writes just the fields whose keys are present, so a node copied from a template keeps its other
// values.
void TreeCompiler::ReadNodeValues(const Json& entry, ObjectTree::Node& node) {
    ValueCodec codec(registry, errors, path);
    auto read = [&](const char* key, const ValueType& type, void* to) {
        if (!entry.contains(key)) return;
        auto scope = path.Push(key);
        codec.Read(entry[key], type, to);
    };
    read("name", registry.TypeOf<std::string>(), &node.name);
    read("active", registry.TypeOf<bool>(), &node.active);
    read("tag", registry.TypeOf<std::string>(), &node.tag);
    if (entry.contains("layer")) {
        auto scope = path.Push("layer");
        ReadLayer(entry["layer"], node);
    }
    if (entry.contains("transform")) {
        auto scope = path.Push("transform");
        ReadTransform(entry["transform"], node);
    }
}

void TreeCompiler::ReadLayer(const Json& json, ObjectTree::Node& node) {
    if (json.is_number_integer() && json.get<std::int64_t>() >= 0 && json.get<std::int64_t>() < 32) {
        node.layer = json.get<int>();
    } else if (json.is_string()) {
        const int layer = layers.NameToLayer(json.get<std::string>());
        if (layer >= 0) node.layer = layer;
        else errors.Add(path.String(), "unknown layer " + ValueCodec::Show(json));
    } else {
        errors.Add(path.String(), "expected a layer name or a number from 0 to 31, got " + ValueCodec::Show(json));
    }
}

void TreeCompiler::ReadTransform(const Json& json, ObjectTree::Node& node) {
    if (!json.is_object()) {
        errors.Add(path.String(), "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z], \"childCapacity\": n}, got " +
                                      ValueCodec::Show(json));
        return;
    }
    ValueCodec codec(registry, errors, path);
    for (const auto& [key, value] : json.items()) {
        auto scope = path.Push(key);
        // The scale branch for a single number must come before the general one: 2 becomes (2, 2,
        // 2), while the other reads a vector.
        if (key == "position") codec.Read(value, registry.TypeOf<glm::vec3>(), &node.position);
        else if (key == "rotation") codec.Read(value, registry.TypeOf<glm::quat>(), &node.rotation);
        else if (key == "scale" && value.is_number()) node.scale = glm::vec3(value.get<float>());
        else if (key == "scale") codec.Read(value, registry.TypeOf<glm::vec3>(), &node.scale);
        else if (key == "childCapacity") ReadChildCapacity(value, node);
        else errors.Add(path.String(), "unknown key of a transform (expected position, rotation, scale, childCapacity)");
    }
}

void TreeCompiler::ReadChildCapacity(const Json& json, ObjectTree::Node& node) {
    constexpr int kMaxCapacity = 4096;
    // Tested as a signed number before the conversion to std::size_t, where -1 would become a huge
    // capacity.
    if (json.is_number_integer() && json.get<long long>() >= 0 && json.get<long long>() <= kMaxCapacity)
        node.childCapacity = json.get<std::size_t>();
    else
        errors.Add(path.String(), "expected a number of children from 0 to " + std::to_string(kMaxCapacity) + ", got " +
                                      ValueCodec::Show(json));
}

void TreeCompiler::ReadComponents(const Json& json, int nodeIndex) {
    if (!json.is_array()) {
        errors.Add(path.String(), "expected a list of components, got " + ValueCodec::Show(json));
        return;
    }
    // Passing `this` as the sink brings reference and event fields back to OnReference and OnEvent
    // during ReadFields.
    ValueCodec codec(registry, errors, path, this);
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = path.Push(i);
        const Json& entry = json[i];
        if (!entry.is_object()) {
            errors.Add(path.String(), "expected a component entry {\"type\": ..., fields...}, got " + ValueCodec::Show(entry));
            continue;
        }
        if (!entry.contains("type") || !entry["type"].is_string()) {
            errors.Add(entry.contains("type") ? path.Child("type") : path.String(), "expected \"type\": the name of a component type");
            continue;
        }
        const std::string& typeName = entry["type"].get_ref<const std::string&>();
        const TypeInfo* type = registry.FindType(typeName);
        if (!type || !type->IsComponent() || !type->create) {
            const char* why = !type ? "unknown component type " : !type->IsComponent() ? "not a component type: " : "abstract component type: ";
            errors.Add(path.Child("type"), why + ContentErrors::Quote(typeName));
            continue;
        }
        ObjectTree::ComponentEntry component;
        component.type = type;
        component.prototype = std::shared_ptr<Component>(type->create());
        if (entry.contains("enabled")) {
            auto enabledScope = path.Push("enabled");
            codec.Read(entry["enabled"], registry.TypeOf<bool>(), &component.enabled);
        }
        auto& components = tree->nodes[static_cast<std::size_t>(nodeIndex)].components;
        // Set before ReadFields, because the callbacks copy it as the owner of what they record.
        // The slot is the list size rather than i: skipped entries leave no gap, and if the node
        // already holds two components the next gets slot 2.
        holder = {nodeIndex, static_cast<int>(components.size())};
        codec.ReadFields(entry, *type, type->self(*component.prototype), {"type", "enabled"}, &component.fields);
        // Added even when its fields had errors, so that references to it still resolve and do not
        // cause further messages.
        tree->nodes[static_cast<std::size_t>(nodeIndex)].components.push_back(std::move(component));
    }
}

void TreeCompiler::ReadChildren(const Json& json, int nodeIndex) {
    if (!json.is_array()) {
        errors.Add(path.String(), "expected a list of object entries, got " + ValueCodec::Show(json));
        return;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = path.Push(i);
        // Recursion ends at the depth limit, because Fits then refuses the node and CompileObject
        // returns before reading its children.
        CompileObject(json[i], nodeIndex, false);
    }
}

// Copies `holder`, which the next component overwrites. Only the address of `type` is kept, here
// and in the finished tree's references, so the ValueType must outlive both.
void TreeCompiler::OnReference(void*, const ValueType& type, const std::string& target, const std::vector<AccessStep>& steps,
                               const std::string& pointer) {
    pendingReferences.push_back({holder, steps, &type, target, pointer});
}

void TreeCompiler::OnEvent(void*, std::vector<AuthoredCall> targets, const std::vector<AccessStep>& steps, const std::string&) {
    pendingEvents.push_back({holder, steps, std::move(targets)});
}

// Follows one name per step: from base 0, "Body/EatHand" finds "Body" among the children of node
// 0, then "EatHand" among the children of that node. Empty names and "." stay on the current
// object, so "Body//EatHand" is the same path; ".." has no special meaning.
std::optional<int> TreeCompiler::FindNode(std::string_view target, int base) const {
    int current = base;
    std::size_t start = 0;
    while (start <= target.size()) {
        std::size_t end = target.find('/', start);
        if (end == std::string_view::npos) end = target.size();
        const std::string_view name = target.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") {
            if (end == target.size()) break;
            continue;
        }
        int found = -1;
        // Among siblings with the same name, the one added first wins.
        for (std::size_t i = 0; i < tree->nodes.size(); ++i)
            if (tree->nodes[i].parent == current && tree->nodes[i].name == name) {
                found = static_cast<int>(i);
                break;
            }
        if (found < 0) return std::nullopt;
        current = found;
    }
    // Still at -1 after "" or "." in a scene, which has no single root object to return.
    if (current < 0) return std::nullopt;
    return current;
}

// Events pass `componentType` and references pass `referenceType`. Returns the first match in
// component order, so with two matching components the later one cannot be reached by path.
std::optional<ObjectTree::Slot> TreeCompiler::FindTarget(const std::string& target, int base, const std::string& pointer,
                                                         const TypeInfo* componentType, const ValueType* referenceType) {
    const std::optional<int> node = FindNode(target, base);
    if (!node) {
        errors.Add(pointer, "no object at path " + ContentErrors::Quote(target));
        return std::nullopt;
    }
    // Component -1 stands for the object itself, which is the answer for a reference that does not
    // want a component.
    ObjectTree::Slot slot{*node, -1};
    if (!componentType && (!referenceType || referenceType->kind != ValueKind::ComponentRef)) return slot;
    const auto& components = tree->nodes[static_cast<std::size_t>(*node)].components;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& c = *components[i].prototype;
        if (componentType ? componentType->isA(c) : referenceType->accepts(c)) {
            slot.component = static_cast<int>(i);
            return slot;
        }
    }
    const std::string wanted = componentType ? componentType->name : ComponentName(registry, *referenceType);
    errors.Add(pointer, "object at path " + ContentErrors::Quote(target) + " has no " + wanted + " component");
    return std::nullopt;
}

// Needs the complete tree, with names after any override. A path that fails is reported by
// FindTarget and left out, and that error makes the compile fail.
void TreeCompiler::Resolve(int base) {
    for (const PendingReference& r : pendingReferences)
        if (auto target = FindTarget(r.path, base, r.pointer, nullptr, r.type))
            tree->references.push_back({r.holder, r.steps, r.type, *target});
    // An event with three calls becomes up to three tree events that share holder and steps, in
    // the order written.
    for (const PendingEvent& e : pendingEvents)
        for (const AuthoredCall& call : e.targets)
            if (auto target = FindTarget(call.path, base, call.pointer + "/target", call.method->owner, nullptr))
                tree->events.push_back({e.holder, e.steps, *target, call.method});
}

}  // namespace Engine
