#pragma once
// A registered component or record type: its authored name, its fields (base
// fields first), and for components the methods that authored events may call.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Function.h"
#include "engine/content/ValueType.h"

namespace Engine {

class Component;
struct TypeInfo;

// How a field is checked beyond its type. Fields are optional by default
// (they keep their C++ default when content is silent); bounds apply to
// numbers and to the elements of lists of numbers, inclusive.
//   .Field("extendSize", &PoolManager::extendSize, Engine::AtLeast(1))
//   .Field("id", &Upgrade::id, Engine::Required())
//   .Field("volume", &Settings::volume, Engine::Between(0, 1).Required())
struct FieldOptions {
    bool required = false;
    std::optional<double> min;
    std::optional<double> max;

    FieldOptions Required() const {
        FieldOptions o = *this;
        o.required = true;
        return o;
    }
    FieldOptions AtLeast(double value) const {
        FieldOptions o = *this;
        o.min = value;
        return o;
    }
    FieldOptions AtMost(double value) const {
        FieldOptions o = *this;
        o.max = value;
        return o;
    }
    FieldOptions Between(double low, double high) const { return AtLeast(low).AtMost(high); }
};

inline FieldOptions Required() { return FieldOptions().Required(); }
inline FieldOptions AtLeast(double value) { return FieldOptions().AtLeast(value); }
inline FieldOptions AtMost(double value) { return FieldOptions().AtMost(value); }
inline FieldOptions Between(double low, double high) { return FieldOptions().Between(low, high); }

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    FieldOptions options;
    Function<void*(void*)> access;  // owner (as its registered type) -> the field
};

struct MethodInfo {
    std::string name;
    const TypeInfo* owner = nullptr;
    Function<Action(Component&)> bind;  // the call on that component, ready to add to an event
};

struct TypeInfo {
    enum class Kind { Component, Record };

    TypeInfo(std::string n, Kind k, std::type_index t) : name(std::move(n)), kind(k), type(t) {}

    std::string name;
    Kind kind;
    std::type_index type;
    const TypeInfo* base = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> fields;
    std::vector<std::unique_ptr<MethodInfo>> methods;  // own methods; lookups walk the bases

    // Components only.
    std::unique_ptr<Component> (*create)() = nullptr;
    void* (*self)(Component&) = nullptr;  // the component as its registered type
    bool (*isA)(const Component&) = nullptr;

    const FieldInfo* FindField(std::string_view fieldName) const {
        for (const auto& f : fields)
            if (f->name == fieldName) return f.get();
        return nullptr;
    }
    const MethodInfo* FindMethod(std::string_view methodName) const {
        for (const TypeInfo* t = this; t; t = t->base)
            for (const auto& m : t->methods)
                if (m->name == methodName) return m.get();
        return nullptr;
    }
    bool IsComponent() const { return kind == Kind::Component; }
};

}  // namespace Engine
