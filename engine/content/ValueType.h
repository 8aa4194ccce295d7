#pragma once
// The type-erased description of one kind of authored value (a field's C++
// type). The registry makes one per C++ type; loading, validation, copying
// into instances and the inspector all work through these operations, so a
// component declares its fields once and every tool understands them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

class Component;
class GameObject;

enum class ValueKind {
    Bool,
    Integer,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,  // also a colour: [r, g, b, a] or "#rrggbb[aa]"
    Quat,  // authored as Euler angles in degrees
    Enum,
    Record,
    Vector,
    Optional,
    ObjectRef,     // GameObject*
    TransformRef,  // Transform*
    ComponentRef,  // T* of a component type
    Event,         // AuthoredEvent
    Asset,         // AssetRef<T>
};

struct ValueType {
    ValueType(ValueKind k, std::type_index t, std::type_index tgt) : kind(k), type(t), target(t == tgt ? t : tgt) {}

    ValueKind kind;
    std::type_index type;    // the C++ type described
    std::type_index target;  // Enum, Record: that type; ComponentRef: the component; Asset: the asset type
    const ValueType* element = nullptr;  // Vector, Optional

    void* (*make)() = nullptr;  // a default value on the heap (scratch space for the inspector)
    void (*destroy)(void*) = nullptr;
    void (*copy)(void* to, const void* from) = nullptr;  // null for events, which are wired per copy

    // Integer and Enum.
    std::int64_t minInteger = 0;
    std::int64_t maxInteger = 0;
    std::int64_t (*getInteger)(const void*) = nullptr;
    void (*setInteger)(void*, std::int64_t) = nullptr;

    // Vector.
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;

    // Optional.
    bool (*hasValue)(const void*) = nullptr;
    void* (*emplace)(void*) = nullptr;  // makes a default value and returns it
    void (*reset)(void*) = nullptr;
    void* (*value)(void*) = nullptr;

    // References.
    bool (*accepts)(const Component&) = nullptr;  // ComponentRef: is this component a possible target?
    void (*setReference)(void* to, GameObject* object, Component* component) = nullptr;
    GameObject* (*referencedObject)(const void*) = nullptr;

    // Assets.
    void (*setAsset)(void* to, std::string_view name, const void* asset) = nullptr;
    const std::string& (*assetName)(const void*) = nullptr;
};

}  // namespace Engine
