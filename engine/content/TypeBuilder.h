/*
 * Fills in a TypeInfo through chained calls, storing for each field a function that finds it
 * inside an owner, and for each method a function that binds it to a component. The content loader
 * uses these to write JSON values and connect events without knowing the C++ type. Mistakes in a
 * declaration throw std::logic_error or fail to compile.
 */
#pragma once
// The chain returned by ComponentRegistry::Component<T> and Record<T>: declares
// the authored fields, the base type and (for components) the methods that
// authored events may call.
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/content/ComponentRegistry.h"

namespace Engine {

template <class T>
class TypeBuilder {
public:
    // Keeps plain pointers and owns neither object, so both must outlive the chain.
    TypeBuilder(ComponentRegistry& r, TypeInfo& i) : registry(&r), info(&i) {}

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member, FieldOptions options = {}) {
        static_assert(!std::is_same_v<F, AuthoredEvent> || std::is_base_of_v<Engine::Component, T>,
                      "events are component fields, not record fields");
        CheckNewField(name);
        auto field = std::make_unique<FieldInfo>();
        field->name = std::move(name);
        field->type = &registry->template TypeOf<F>();
        field->options = options;
        // The void pointer must come from a T*, since the cast back makes no adjustment for a base
        // class.
        field->access = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        info->fields.push_back(std::move(field));
        return *this;
    }

    // Derived types carry the base's fields first. The base must be registered
    // (with all its fields) before, and Base comes before this type's own fields.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: T must derive from B");
        const TypeInfo* base = registry->template FindType<B>();
        if (!base || base->kind != info->kind) throw std::logic_error(info->name + ": base type is not registered as the same kind");
        if (info->base || !info->fields.empty()) throw std::logic_error(info->name + ": Base<B>() must come first, once");
        info->base = base;
        for (const auto& baseField : base->fields) {
            auto field = std::make_unique<FieldInfo>();
            field->name = baseField->name;
            field->type = baseField->type;
            field->options = baseField->options;
            // The field is held by a unique_ptr, so its address stays the same if the base's list
            // grows. The base's TypeInfo must live as long as this one.
            const FieldInfo* inner = baseField.get();
            field->access = [inner](void* owner) -> void* {
                // Going through T* first lets the compiler shift the address to the B part, which
                // may not lie at the start of T under multiple inheritance.
                return inner->access(static_cast<B*>(static_cast<T*>(owner)));
            };
            info->fields.push_back(std::move(field));
        }
        return *this;
    }

    // function: a member `void (T::*)()` or any callable taking T&.
    template <class F>
    TypeBuilder& Method(std::string name, F function) {
        static_assert(std::is_base_of_v<Engine::Component, T>, "methods belong to components");
        static_assert(std::is_invocable_v<F&, T&>, "a method is called with no arguments");
        // Only this type's own methods are compared, and Base copies fields but no methods.
        for (const auto& m : info->methods)
            if (m->name == name) throw std::logic_error(info->name + ": method declared twice: " + name);
        auto method = std::make_unique<MethodInfo>();
        method->name = std::move(name);
        // TreeCompiler uses the owner to pick the component on an event's target object.
        method->owner = info;
        method->bind = [function](Engine::Component& c) -> Action {
            T* target = dynamic_cast<T*>(&c);
            // The Action holds a bare pointer, so it must not be called after the component is
            // gone. It has its own copy of the function, and mutable allows callables that change
            // their state.
            return [target, function]() mutable { std::invoke(function, *target); };
        };
        info->methods.push_back(std::move(method));
        return *this;
    }

    const TypeInfo& Info() const { return *info; }

private:
    void CheckNewField(const std::string& name) const {
        if (name.empty() || info->FindField(name)) throw std::logic_error(info->name + ": field declared twice or unnamed: " + name);
        // Component entries use these two keys for themselves; records may have fields with these
        // names.
        if (info->kind == TypeInfo::Kind::Component && (name == "type" || name == "enabled"))
            throw std::logic_error(info->name + ": \"" + name + "\" is reserved in component entries");
    }

    ComponentRegistry* registry;
    TypeInfo* info;
};

}  // namespace Engine
