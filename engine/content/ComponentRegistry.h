/*
 * Maps C++ types to run-time descriptions that code holding only void pointers can use to create,
 * copy, read and write authored values. Component and Record enter a TypeInfo and return a builder
 * that adds to it, while Enum and Assets fill their own tables. TypeOf turns a field's C++ type
 * into a cached ValueType, whose target is the key for finding the matching record, enum,
 * component or asset kind. The registry owns all these objects and hands out plain pointers and
 * references, so it must outlive their users.
 */
#pragma once
// The registry of authored types. Each component, record and enum declares
// its authored fields once; that declaration serves loading, validation, the
// copying of template values into instances and the debug inspector.
//
//   registry.Enum<Ease>("Ease", {{"Linear", Ease::Linear}, {"OutQuad", Ease::OutQuad}});
//   registry.Record<Order>("Order").Field("itemID", &Order::itemID).Field("count", &Order::count);
//   registry.Record<ItemUpgrade>("ItemUpgrade").Base<Upgrade>().Field("environmentId", &ItemUpgrade::environmentId);
//   registry.Component<PlateBehavior>("PlateBehavior")
//       .Field("speed", &PlateBehavior::speed, Engine::Required().AtLeast(0))
//       .Field("itemHolder", &PlateBehavior::itemHolder)   // Transform*, a path in the same template
//       .Method("SeeItem", &PlateBehavior::SeeItem);        // callable from authored events
//   registry.Assets<Sprite>("Sprite", [&](std::string_view name) { return sprites.Find(name); });
//
// Field types: bool, integers, float, double, std::string, glm::vec2/vec3/vec4
// (vec4 doubles as a colour), glm::quat (Euler degrees), registered enums (by
// name), registered records (objects), std::vector and std::optional of these,
// GameObject*, Transform* and T* of a component type (paths resolved within
// the template or scene), AuthoredEvent (components only) and AssetRef<T>.
// Declaring an unsupported type fails to compile; declaring a name twice throws.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/AssetRef.h"
#include "engine/content/EnumInfo.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueType.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Function.h"

namespace Engine {

// Declared early because the registry returns builders; the header included at the end of the file
// supplies the rest.
template <class T>
class TypeBuilder;

namespace ContentTraits {
template <class T>
struct IsVector : std::false_type {};
// Matches a vector with any allocator; the primary template above answers false for other types.
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};
template <class T>
struct IsAssetRef : std::false_type {};
template <class A>
struct IsAssetRef<AssetRef<A>> : std::true_type {};
// Depends on a template parameter, so a static_assert on it fires only when the branch holding it
// is instantiated. A plain false could reject the template outright.
template <class>
inline constexpr bool kUnsupported = false;
}  // namespace ContentTraits

// The resolver of one kind of asset: name -> asset, or null when unknown.
struct AssetKind {
    // std::type_index has no default constructor, so the type must be given when the object is
    // made.
    AssetKind(std::string n, std::type_index t) : name(std::move(n)), type(t) {}
    std::string name;
    std::type_index type;
    // The asset's type is erased to const void* here; the setAsset function of the matching
    // ValueType casts it back.
    Function<const void*(std::string_view)> resolve;
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    // The maps point at objects owned by this registry, and builders refer back to it. Deleting
    // the copy operations also leaves it without a move, so it stays in one place.
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    template <class T>
    TypeBuilder<T> Component(std::string name);
    template <class T>
    TypeBuilder<T> Record(std::string name);
    template <class E>
    void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values);
    // resolver: callable (std::string_view name) -> T* or const T*, null when unknown.
    template <class T, class F>
    void Assets(std::string kind, F resolver);

    const TypeInfo* FindType(std::string_view name) const;
    const TypeInfo* FindType(std::type_index type) const;
    template <class T>
    const TypeInfo* FindType() const {
        return FindType(std::type_index(typeid(T)));
    }
    const EnumInfo* FindEnum(std::type_index type) const;
    const AssetKind* FindAssets(std::type_index type) const;
    // "Type.Method"; methods of base types are found through derived names.
    const MethodInfo* FindMethod(std::string_view qualifiedName) const;

    // The description of a C++ field type (made on first use).
    template <class F>
    const ValueType& TypeOf() const;
    // Human words for a value type: "float", "list of Order", "Transform reference".
    std::string Describe(const ValueType& type) const;
    // Field types that name records, enums or assets nobody registered.
    std::vector<std::string> Verify() const;

private:
    template <class T>
    friend class TypeBuilder;

    TypeInfo& AddType(std::string name, TypeInfo::Kind kind, std::type_index type);
    template <class F>
    std::unique_ptr<ValueType> MakeValueType() const;

    // Owns the TypeInfo objects, while the two maps below borrow them. The unique_ptr keeps each
    // address fixed as the vector grows.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::type_index, TypeInfo*> typesByIndex;
    // std::less<> allows lookup by string_view without building a std::string.
    std::map<std::string, TypeInfo*, std::less<>> typesByName;
    std::vector<std::unique_ptr<EnumInfo>> enums;
    std::unordered_map<std::type_index, EnumInfo*> enumsByIndex;
    std::vector<std::unique_ptr<AssetKind>> assetKinds;
    std::unordered_map<std::type_index, AssetKind*> assetsByIndex;
    // Cache filled by the const TypeOf, so a const call may write here; threads sharing the
    // registry have to lock around it.
    mutable std::unordered_map<std::type_index, std::unique_ptr<ValueType>> valueTypes;
};

// ---------------------------------------------------------------------------

template <class F>
const ValueType& ComponentRegistry::TypeOf() const {
    const std::type_index key(typeid(F));
    if (auto it = valueTypes.find(key); it != valueTypes.end()) return *it->second;
    // For vectors and optionals this calls TypeOf again for the element type and may insert into
    // the cache, so the new entry is added only afterwards. A record is described without visiting
    // its fields, so a record that holds a list of itself does not recurse forever.
    auto made = MakeValueType<F>();
    // Refers to the heap object, not the map slot, so it survives both the move and later
    // rehashing.
    const ValueType& ref = *made;
    valueTypes.emplace(key, std::move(made));
    return ref;
}

template <class F>
std::unique_ptr<ValueType> ComponentRegistry::MakeValueType() const {
    using namespace ContentTraits;
    // The make function below needs a default constructor, and resizing a list creates elements
    // the same way.
    static_assert(std::is_default_constructible_v<F>, "authored field types must be default-constructible");
    static_assert(std::is_copy_assignable_v<F> || std::is_same_v<F, AuthoredEvent>,
                  "authored field types must be copyable (events only as direct component fields)");
    // Sets up what the kinds have in common. F is fixed inside each lambda, so callers need only a
    // void pointer, but nothing checks that it really points at an F. Whatever make returns must
    // go to destroy of the same ValueType. For events copy is not set.
    auto describe = [](ValueKind kind, std::type_index target) {
        auto v = std::make_unique<ValueType>(kind, std::type_index(typeid(F)), target);
        v->make = []() -> void* { return new F(); };
        v->destroy = [](void* p) { delete static_cast<F*>(p); };
        if constexpr (!std::is_same_v<F, AuthoredEvent>)  // AuthoredEvent only looks copyable
            v->copy = [](void* to, const void* from) { *static_cast<F*>(to) = *static_cast<const F*>(from); };
        return v;
    };
    // Kinds that refer to no other type use their own type as the target.
    const std::type_index self(typeid(F));

    // The order of the tests matters: bool is also an integral type, and strings, vectors,
    // optionals, asset references and events are also classes, so each must be caught before the
    // general branch that would otherwise take it.
    if constexpr (std::is_same_v<F, bool>) {
        return describe(ValueKind::Bool, self);
    } else if constexpr (std::is_integral_v<F>) {
        // Values travel as std::int64_t, which cannot hold the upper half of the unsigned 64-bit
        // range.
        static_assert(sizeof(F) < 8 || std::is_signed_v<F>, "64-bit unsigned fields are not supported");
        auto v = describe(ValueKind::Integer, self);
        // The limits let a caller check a value first, because setInteger converts without a range
        // check. For an 8-bit unsigned field they are 0 and 255, and storing 300 unchecked would
        // leave 44.
        v->minInteger = static_cast<std::int64_t>(std::numeric_limits<F>::min());
        v->maxInteger = static_cast<std::int64_t>(std::numeric_limits<F>::max());
        v->getInteger = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const F*>(p)); };
        v->setInteger = [](void* p, std::int64_t x) { *static_cast<F*>(p) = static_cast<F>(x); };
        return v;
    } else if constexpr (std::is_same_v<F, float>) {
        return describe(ValueKind::Float, self);
    } else if constexpr (std::is_same_v<F, double>) {
        return describe(ValueKind::Double, self);
    } else if constexpr (std::is_same_v<F, std::string>) {
        return describe(ValueKind::String, self);
    } else if constexpr (std::is_same_v<F, glm::vec2>) {
        return describe(ValueKind::Vec2, self);
    } else if constexpr (std::is_same_v<F, glm::vec3>) {
        return describe(ValueKind::Vec3, self);
    } else if constexpr (std::is_same_v<F, glm::vec4>) {
        return describe(ValueKind::Vec4, self);
    } else if constexpr (std::is_same_v<F, glm::quat>) {
        return describe(ValueKind::Quat, self);
    } else if constexpr (std::is_enum_v<F>) {
        using U = std::underlying_type_t<F>;
        auto v = describe(ValueKind::Enum, self);
        // Goes through the underlying type in both directions. Nothing here checks that a number
        // belongs to a named enumerator.
        v->getInteger = [](const void* p) { return static_cast<std::int64_t>(static_cast<U>(*static_cast<const F*>(p))); };
        v->setInteger = [](void* p, std::int64_t x) { *static_cast<F*>(p) = static_cast<F>(static_cast<U>(x)); };
        return v;
    } else if constexpr (IsVector<F>::value) {
        using E = typename F::value_type;
        // std::vector<bool> packs its bits and returns proxies, so the at function could not give
        // the address of an element.
        static_assert(!std::is_same_v<E, bool>, "use std::vector<int> or a record instead of std::vector<bool>");
        auto v = describe(ValueKind::Vector, self);
        // Points into the valueTypes cache, whose entries last as long as the registry.
        v->element = &TypeOf<E>();
        v->size = [](const void* p) { return static_cast<const F*>(p)->size(); };
        v->resize = [](void* p, std::size_t n) { static_cast<F*>(p)->resize(n); };
        // The index must be below size, as operator[] does not check it. A later resize may move
        // the elements and leave the returned address dangling.
        v->at = [](void* p, std::size_t i) -> void* { return &(*static_cast<F*>(p))[i]; };
        return v;
    } else if constexpr (IsOptional<F>::value) {
        using E = typename F::value_type;
        auto v = describe(ValueKind::Optional, self);
        v->element = &TypeOf<E>();
        v->hasValue = [](const void* p) { return static_cast<const F*>(p)->has_value(); };
        // Replaces any value already held with a default one and returns its address, ready to be
        // filled.
        v->emplace = [](void* p) -> void* { return &static_cast<F*>(p)->emplace(); };
        v->reset = [](void* p) { static_cast<F*>(p)->reset(); };
        // Valid only while hasValue is true, since an empty optional must not be dereferenced.
        v->value = [](void* p) -> void* { return &**static_cast<F*>(p); };
        return v;
    } else if constexpr (IsAssetRef<F>::value) {
        using A = typename F::AssetType;
        // Dropping const makes AssetRef<const Sprite> and AssetRef<Sprite> share the key under
        // which Assets stores the resolver.
        auto v = describe(ValueKind::Asset, std::type_index(typeid(std::remove_const_t<A>)));
        // The cast back from void is unchecked, so the pointer has to come from the resolver
        // registered for this target. A null asset still stores the name.
        v->setAsset = [](void* to, std::string_view name, const void* asset) {
            *static_cast<F*>(to) = F(std::string(name), static_cast<A*>(const_cast<void*>(asset)));
        };
        v->assetName = [](const void* p) -> const std::string& { return static_cast<const F*>(p)->Name(); };
        return v;
    } else if constexpr (std::is_same_v<F, GameObject*>) {
        auto v = describe(ValueKind::ObjectRef, self);
        // The reference kinds share one signature and each uses the argument it needs: here the
        // object, for a component pointer the component.
        v->setReference = [](void* to, GameObject* object, Engine::Component*) { *static_cast<GameObject**>(to) = object; };
        v->referencedObject = [](const void* p) { return *static_cast<GameObject* const*>(p); };
        return v;
    } else if constexpr (std::is_same_v<F, Transform*>) {
        auto v = describe(ValueKind::TransformRef, self);
        // The field stores the address of the object's own transform, so it is good only as long
        // as that object lives.
        v->setReference = [](void* to, GameObject* object, Engine::Component*) {
            *static_cast<Transform**>(to) = object ? &object->GetTransform() : nullptr;
        };
        v->referencedObject = [](const void* p) -> GameObject* {
            Transform* t = *static_cast<Transform* const*>(p);
            return t ? &t->GetGameObject() : nullptr;
        };
        return v;
    } else if constexpr (std::is_pointer_v<F> && std::is_base_of_v<Engine::Component, std::remove_pointer_t<F>>) {
        using C = std::remove_pointer_t<F>;
        auto v = describe(ValueKind::ComponentRef, std::type_index(typeid(C)));
        // dynamic_cast also accepts classes derived from C, so a field of a base component type
        // can take any of its subclasses.
        v->accepts = [](const Engine::Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        // A component of another type ends up as null, the same as no component; accepts lets the
        // caller tell the two apart beforehand.
        v->setReference = [](void* to, GameObject*, Engine::Component* component) {
            *static_cast<C**>(to) = component ? dynamic_cast<C*>(component) : nullptr;
        };
        // Reads through the stored pointer to reach its owner, so the field must hold null or a
        // live component.
        v->referencedObject = [](const void* p) -> GameObject* {
            C* c = *static_cast<C* const*>(p);
            return c ? &c->GetGameObject() : nullptr;
        };
        return v;
    } else if constexpr (std::is_same_v<F, AuthoredEvent>) {
        return describe(ValueKind::Event, self);
    } else if constexpr (std::is_class_v<F>) {
        // Any class left over is taken for a record, registered or not. Verify later reports the
        // unregistered ones, as well as components held by value.
        return describe(ValueKind::Record, self);
    } else {
        static_assert(kUnsupported<F>, "unsupported authored field type");
    }
}

template <class T>
TypeBuilder<T> ComponentRegistry::Component(std::string name) {
    static_assert(std::is_base_of_v<Engine::Component, T>, "Component<T>: T must derive from Engine::Component");
    TypeInfo& info = AddType(std::move(name), TypeInfo::Kind::Component, std::type_index(typeid(T)));
    // An abstract type gets no create function but can still be registered, for example to serve
    // as a base or as the target of a reference.
    if constexpr (!std::is_abstract_v<T>) {
        static_assert(std::is_default_constructible_v<T>, "authored components must be default-constructible");
        info.create = []() -> std::unique_ptr<Engine::Component> { return std::make_unique<T>(); };
    }
    // Converts to T before erasing the type: with multiple inheritance the T object and its
    // Component part can have different addresses. The static_cast does not check, so the
    // component must be known to be a T, which isA can tell.
    info.self = [](Engine::Component& c) -> void* { return static_cast<T*>(&c); };
    info.isA = [](const Engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return TypeBuilder<T>(*this, info);
}

template <class T>
TypeBuilder<T> ComponentRegistry::Record(std::string name) {
    static_assert(!std::is_base_of_v<Engine::Component, T>, "Record<T>: components are registered with Component<T>");
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "records must be default-constructible and copyable");
    // The type is registered before any field is declared; the chained builder calls then add to
    // this same TypeInfo. A record gets none of the create, self and isA functions that components
    // have.
    TypeInfo& info = AddType(std::move(name), TypeInfo::Kind::Record, std::type_index(typeid(T)));
    return TypeBuilder<T>(*this, info);
}

template <class E>
void ComponentRegistry::Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    const std::type_index key(typeid(E));
    if (enumsByIndex.count(key) || typesByName.count(name)) throw std::logic_error("enum registered twice: " + name);
    auto info = std::make_unique<EnumInfo>(name, key);
    // Keeps the names in the order given, each with its value widened to 64 bits, the form that
    // getInteger and setInteger of an enum ValueType use.
    for (const auto& [valueName, value] : values)
        info->values.emplace_back(valueName, static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
    enumsByIndex.emplace(key, info.get());
    enums.push_back(std::move(info));
}

template <class T, class F>
void ComponentRegistry::Assets(std::string kind, F resolver) {
    // Uses the same const-free key as MakeValueType; if the two differed, fields would not find
    // their resolver.
    const std::type_index key(typeid(std::remove_const_t<T>));
    if (assetsByIndex.count(key)) throw std::logic_error("asset kind registered twice: " + kind);
    auto info = std::make_unique<AssetKind>(std::move(kind), key);
    // The resolver is moved into the closure and stays as long as the registry, so anything it
    // captured by reference must live at least as long as the last lookup. The closure is not
    // mutable, so the resolver must be callable as const.
    info->resolve = [r = std::move(resolver)](std::string_view name) -> const void* {
        return static_cast<const void*>(r(name));
    };
    assetsByIndex.emplace(key, info.get());
    assetKinds.push_back(std::move(info));
}

}  // namespace Engine

#include "engine/content/TypeBuilder.h"
