#pragma once
// The debug inspector's view of authored fields: lists a component's (or a
// record's) fields with their current values as JSON text, and sets one from
// text. A value that is not JSON is taken as a string, so `OutQuad` works as
// well as `"OutQuad"`. Reference paths are relative to the root of the
// object's hierarchy ("." is the root itself). Setting an event replaces its
// listeners. A value with problems changes nothing.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class ComponentRegistry;
struct TypeInfo;

class FieldInspector {
public:
    struct FieldView {
        std::string name;
        std::string type;   // "float", "list of Order", "Transform reference"...
        std::string value;  // JSON text
    };

    explicit FieldInspector(const ComponentRegistry& registry) : registry(registry) {}

    // Empty when the component's type is not registered.
    std::vector<FieldView> List(const Component& component) const;
    std::vector<FieldView> List(const TypeInfo& type, const void* object) const;
    // Problems, empty when the value was set.
    std::vector<std::string> Set(Component& component, std::string_view field, std::string_view text) const;

private:
    const ComponentRegistry& registry;
};

}  // namespace Engine
