#pragma once
// Turns the JSON of an object tree into an ObjectTree, validating everything
// first: object keys, component types and fields, nested templates, and every
// reference and event target (paths are resolved once the whole tree is
// known). Internal to the content module.
//
// The object entry format is described in TemplateLibrary.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ObjectTree.h"
#include "engine/content/ValueCodec.h"
#include "engine/core/Function.h"
#include "engine/core/LayerTable.h"

namespace Engine {

class TreeCompiler : private ReferenceSink {
public:
    // Finds a template by name for nesting; on failure says why in `problem`.
    using NestedLookup = Function<const ObjectTree*(const std::string& name, std::string& problem)>;

    TreeCompiler(const ComponentRegistry& registry, const LayerTable& layers, ContentErrors& errors, NestedLookup nested)
        : registry(registry), layers(layers), errors(errors), nested(std::move(nested)) {}

    // One template: the root object entry found at `pointer` (like "/objects/0").
    // Its root may also carry "id"; the caller reads it.
    bool CompileTemplate(const Json& entry, const std::string& pointer, ObjectTree& out);
    // A scene document: {"objects": [root object entries]}.
    bool CompileScene(const Json& document, ObjectTree& out);

private:
    struct PendingReference {
        ObjectTree::Slot holder;
        std::vector<AccessStep> steps;
        const ValueType* type = nullptr;
        std::string path;
        std::string pointer;
    };
    struct PendingEvent {
        ObjectTree::Slot holder;
        std::vector<AccessStep> steps;
        std::vector<AuthoredCall> targets;
    };

    void CompileObject(const Json& entry, int parent, bool templateRoot);
    void CheckObjectKeys(const Json& entry, bool templateRoot);
    // The entry's node (or the root of the template it copies); -1 if that
    // template is unusable or the tree would grow past its limit.
    int AddNode(const Json& entry, int parent);
    // Whether `more` nodes, `height` levels tall, still fit in the tree under
    // `parent`; says so once when not.
    bool Fits(int parent, std::size_t more, std::size_t height);
    static std::size_t Height(const ObjectTree& other);
    void ReadNodeValues(const Json& entry, ObjectTree::Node& node);
    void ReadTransform(const Json& json, ObjectTree::Node& node);
    void ReadChildCapacity(const Json& json, ObjectTree::Node& node);
    void ReadLayer(const Json& json, ObjectTree::Node& node);
    void ReadComponents(const Json& json, int node);
    void ReadChildren(const Json& json, int node);
    void Resolve(int base);
    std::optional<int> FindNode(std::string_view path, int base) const;
    std::optional<ObjectTree::Slot> FindTarget(const std::string& path, int base, const std::string& pointer,
                                               const TypeInfo* componentType, const ValueType* referenceType);

    void OnReference(void* field, const ValueType& type, const std::string& path, const std::vector<AccessStep>& steps,
                     const std::string& pointer) override;
    void OnEvent(void* field, std::vector<AuthoredCall> targets, const std::vector<AccessStep>& steps,
                 const std::string& pointer) override;

    const ComponentRegistry& registry;
    const LayerTable& layers;
    ContentErrors& errors;
    NestedLookup nested;

    JsonPath path;
    ObjectTree* tree = nullptr;
    ObjectTree::Slot holder;
    bool tooLarge = false;
    std::vector<PendingReference> pendingReferences;
    std::vector<PendingEvent> pendingEvents;
};

}  // namespace Engine
