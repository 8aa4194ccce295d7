/*
 * Reads and writes registered fields of live objects through their type descriptions. List turns
 * each field into JSON text. Set goes the other way in two phases: the text is read into a scratch
 * value while a LiveSink looks up the objects and components it names, and only then is the live
 * field changed, first by copying the scratch value and then by applying what the sink collected.
 * The codec and the sink add their problems to the same ContentErrors, which Set tests between the
 * two phases.
 */
#include "engine/content/FieldInspector.h"

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ValueCodec.h"
#include "engine/core/Component.h"

namespace Engine {

namespace {

// Resolves references and event targets on the live hierarchy at once and
// applies them only when the whole value read without problems.
class LiveSink : public ReferenceSink {
public:
    LiveSink(Component& component, ContentErrors& errors) : root(component.GetTransform().Root()), errors(errors) {}

    // The address passed in is ignored. The steps are kept instead, so that Apply can walk them
    // again from the live field. The type is kept by address and must outlive the sink.
    void OnReference(void*, const ValueType& type, const std::string& path, const std::vector<AccessStep>& steps,
                     const std::string& pointer) override {
        GameObject* object = Find(path, pointer);
        if (!object) return;
        Component* component = nullptr;
        // For the other kinds component stays null and only the object is stored.
        if (type.kind == ValueKind::ComponentRef) {
            component = FindComponent(*object, [&](const Component& c) { return type.accepts(c); });
            if (!component) {
                errors.Add(pointer, "object at path \"" + path + "\" has no such component");
                return;
            }
        }
        references.push_back({steps, &type, object, component});
    }

    void OnEvent(void*, std::vector<AuthoredCall> targets, const std::vector<AccessStep>& steps, const std::string&) override {
        Wiring wiring{steps, {}};
        for (const AuthoredCall& call : targets) {
            GameObject* object = Find(call.path, call.pointer + "/target");
            // Goes on with the next call, so that one bad target does not hide the problems of the
            // others.
            if (!object) continue;
            Component* component = FindComponent(*object, [&](const Component& c) { return call.method->owner->isA(c); });
            if (!component) {
                errors.Add(call.pointer + "/target", "object at path \"" + call.path + "\" has no " + call.method->owner->name + " component");
                continue;
            }
            wiring.calls.emplace_back(call.method, component);
        }
        events.push_back(std::move(wiring));
    }

    // Must run after the copy in Set, or that copy could overwrite what is set here.
    void Apply(void* value) const {
        for (const Reference& r : references) r.type->setReference(AccessStep::Walk(value, r.steps), r.object, r.component);
        for (const Wiring& w : events) {
            auto* event = static_cast<AuthoredEvent*>(AccessStep::Walk(value, w.steps));
            // A wiring without calls leaves the event with no listeners.
            event->RemoveAllListeners();
            for (const auto& [method, component] : w.calls) event->AddListener(method->bind(*component));
        }
    }

private:
    struct Reference {
        std::vector<AccessStep> steps;
        const ValueType* type;
        GameObject* object;
        Component* component;
    };
    struct Wiring {
        std::vector<AccessStep> steps;
        std::vector<std::pair<const MethodInfo*, Component*>> calls;
    };

    // Walks down from the root one name at a time. Empty parts and "." stay where they are, so "",
    // "." and "/" all give the root, and "Arm//Hand" is the same as "Arm/Hand".
    GameObject* Find(const std::string& path, const std::string& pointer) const {
        Transform* current = &root;
        std::size_t start = 0;
        // For "A/B" start goes 0, 2, 4 and the loop ends because 4 is past the size of 3. A name
        // that is not found makes current null and ends it early.
        while (current && start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            const std::string name = path.substr(start, end - start);
            if (!name.empty() && name != ".") current = current->Find(name);
            start = end + 1;
        }
        if (!current) errors.Add(pointer, "no object at path \"" + path + "\"");
        return current ? &current->GetGameObject() : nullptr;
    }

    template <class Accepts>
    static Component* FindComponent(GameObject& object, Accepts accepts) {
        // When several components fit, the first in the object's list is taken.
        for (const auto& c : object.Components())
            if (accepts(*c)) return c.get();
        return nullptr;
    }

    Transform& root;
    ContentErrors& errors;
    std::vector<Reference> references;
    std::vector<Wiring> events;
};

}  // namespace

std::vector<FieldInspector::FieldView> FieldInspector::List(const TypeInfo& type, const void* object) const {
    std::vector<FieldView> views;
    void* owner = const_cast<void*>(object);  // read only: the accessors take mutable pointers
    for (const auto& f : type.fields)
        views.push_back({f->name, registry.Describe(*f->type), ValueCodec::Text(ValueCodec::Write(registry, *f->type, f->access(owner)))});
    return views;
}

std::vector<FieldInspector::FieldView> FieldInspector::List(const Component& component) const {
    // Looks up the object's exact class, so a class derived from a registered one must be
    // registered itself.
    const TypeInfo* type = registry.FindType(std::type_index(typeid(component)));
    if (!type || !type->IsComponent()) return {};
    // The accessors take the address that self gives. It can differ from that of the Component
    // base when a class has several bases.
    return List(*type, type->self(const_cast<Component&>(component)));
}

std::vector<std::string> FieldInspector::Set(Component& component, std::string_view fieldName, std::string_view text) const {
    const TypeInfo* type = registry.FindType(std::type_index(typeid(component)));
    // Without a registered type there is no authored name, so the compiler's name for the class
    // labels the problems.
    ContentErrors errors(type ? type->name : std::string(typeid(component).name()));
    if (!type || !type->IsComponent()) {
        errors.Add("", "the component's type is not registered");
        return errors.Take();
    }
    JsonPath path;
    // Keeps the field name on the path until Set returns, so the codec's problems are placed under
    // it.
    auto scope = path.Push(fieldName);
    const FieldInfo* field = type->FindField(fieldName);
    if (!field) {
        errors.Add(path.String(), "unknown field of " + type->name);
        return errors.Take();
    }
    Json value;
    try {
        value = Json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        // The text 12 does parse and arrives as a number, so a string that should hold 12 must be
        // typed with its quotes.
        value = std::string(text);
    }

    // A void pointer cannot be deleted as such, so the type's own destroy goes with it and frees
    // the value on each way out.
    std::unique_ptr<void, void (*)(void*)> scratch(field->type->make(), field->type->destroy);
    LiveSink sink(component, errors);
    ValueCodec codec(registry, errors, path, &sink);
    codec.Read(value, *field->type, scratch.get(), field->options);
    if (!errors.Empty()) return errors.Take();

    void* live = field->access(type->self(component));
    // A type without a copy function is changed by the sink alone.
    if (field->type->copy) field->type->copy(live, scratch.get());
    sink.Apply(live);
    return {};
}

}  // namespace Engine
