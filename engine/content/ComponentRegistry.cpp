/*
 * Stores the registered types and answers lookups by name or C++ type, with null for anything
 * unknown. Registration throws std::logic_error on a bad or repeated type, while Verify collects
 * its findings as text. Describe and Verify both follow a ValueType down into its element types
 * and look its target up in the tables that registration filled.
 */
#include "engine/content/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

namespace {

std::string CppName(std::type_index type) {
    // __cxa_demangle returns a malloc'ed buffer, hence the free below, which is harmless on null.
    // If demangling fails, the mangled name is used.
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

TypeInfo& ComponentRegistry::AddType(std::string name, TypeInfo::Kind kind, std::type_index type) {
    // FindMethod splits "Type.Method" at a dot, so a dot inside a type name would make such names
    // ambiguous.
    if (name.empty() || name.find('.') != std::string::npos)
        throw std::logic_error("type names must be non-empty and without dots: " + name);
    if (typesByName.count(name) || typesByIndex.count(type))
        throw std::logic_error("type registered twice: " + name);
    // The object lives on the heap, so ref and the map entries stay valid when the types vector
    // grows. The name is copied here because the map takes the original by move afterwards.
    auto info = std::make_unique<TypeInfo>(name, kind, type);
    TypeInfo& ref = *info;
    typesByName.emplace(std::move(name), &ref);
    typesByIndex.emplace(type, &ref);
    types.push_back(std::move(info));
    return ref;
}

const TypeInfo* ComponentRegistry::FindType(std::string_view name) const {
    auto it = typesByName.find(name);
    return it == typesByName.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::FindType(std::type_index type) const {
    auto it = typesByIndex.find(type);
    return it == typesByIndex.end() ? nullptr : it->second;
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = enumsByIndex.find(type);
    return it == enumsByIndex.end() ? nullptr : it->second;
}

const AssetKind* ComponentRegistry::FindAssets(std::type_index type) const {
    auto it = assetsByIndex.find(type);
    return it == assetsByIndex.end() ? nullptr : it->second;
}

const MethodInfo* ComponentRegistry::FindMethod(std::string_view qualifiedName) const {
    // Without a dot there is no type part, and the answer is null, the same as for an unknown
    // type.
    const auto dot = qualifiedName.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const TypeInfo* type = FindType(qualifiedName.substr(0, dot));
    return type ? type->FindMethod(qualifiedName.substr(dot + 1)) : nullptr;
}

std::string ComponentRegistry::Describe(const ValueType& type) const {
    switch (type.kind) {
        case ValueKind::Bool: return "bool";
        case ValueKind::Integer: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::Double: return "double";
        case ValueKind::String: return "string";
        case ValueKind::Vec2: return "vec2";
        case ValueKind::Vec3: return "vec3";
        case ValueKind::Vec4: return "vec4 or colour";
        case ValueKind::Quat: return "rotation";
        case ValueKind::Enum: {
            const EnumInfo* e = FindEnum(type.target);
            return e ? e->name : CppName(type.target);
        }
        case ValueKind::Record: {
            const TypeInfo* t = FindType(type.target);
            return t ? t->name : CppName(type.target);
        }
        // Recursion builds nested wording: a vector of optional Order gives "list of optional
        // Order".
        case ValueKind::Vector: return "list of " + Describe(*type.element);
        case ValueKind::Optional: return "optional " + Describe(*type.element);
        case ValueKind::ObjectRef: return "GameObject reference";
        case ValueKind::TransformRef: return "Transform reference";
        case ValueKind::ComponentRef: {
            const TypeInfo* t = FindType(type.target);
            // An unregistered type falls back to its C++ name, so a message can still tell which
            // type is meant.
            return (t ? t->name : CppName(type.target)) + " reference";
        }
        case ValueKind::Event: return "event";
        case ValueKind::Asset: {
            const AssetKind* k = FindAssets(type.target);
            return (k ? k->name : CppName(type.target)) + " asset";
        }
    }
    return "value";
}

std::vector<std::string> ComponentRegistry::Verify() const {
    std::vector<std::string> problems;
    auto check = [&](const std::string& where, const ValueType* type) {
        // Follows the element chain: for a list of optional Order it checks the list, the
        // optional, then Order itself, and stops at a null element.
        for (; type; type = type->element) {
            if (type->kind == ValueKind::Record && !FindType(type->target))
                problems.push_back(where + ": record type " + CppName(type->target) + " is not registered");
            else if (type->kind == ValueKind::Record && FindType(type->target)->IsComponent())
                problems.push_back(where + ": component " + FindType(type->target)->name + " held by value");
            else if (type->kind == ValueKind::Enum && !FindEnum(type->target))
                problems.push_back(where + ": enum type " + CppName(type->target) + " is not registered");
            else if (type->kind == ValueKind::Asset && !FindAssets(type->target))
                problems.push_back(where + ": no asset resolver for " + CppName(type->target));
        }
    };
    // A field may name a type that is registered later, so this check belongs after the last
    // registration.
    for (const auto& t : types)
        for (const auto& f : t->fields) check(t->name + "." + f->name, f->type);
    return problems;
}

}  // namespace Engine
