#pragma once
// One step from a component down to a value nested inside it: a field, an
// element of a list or the value of an optional. Instantiation uses a path of
// steps to reach the reference and event fields it wires on each copy.
#include <cstddef>
#include <vector>

#include "engine/content/TypeInfo.h"

namespace Engine {

struct AccessStep {
    enum class Kind { Field, Element, OptionalValue };
    Kind kind = Kind::Field;
    const FieldInfo* field = nullptr;      // Field
    const ValueType* container = nullptr;  // Element, OptionalValue
    std::size_t index = 0;                 // Element

    void* Apply(void* from) const {
        switch (kind) {
            case Kind::Field: return field->access(from);
            case Kind::Element: return container->at(from, index);
            case Kind::OptionalValue: return container->value(from);
        }
        return nullptr;
    }
    static void* Walk(void* from, const std::vector<AccessStep>& steps) {
        for (const AccessStep& s : steps) from = s.Apply(from);
        return from;
    }
};

}  // namespace Engine
