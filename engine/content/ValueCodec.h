#pragma once
// Reads authored values from JSON into fields described by ValueType, with
// full validation (every problem is reported with its JSON pointer, reading
// goes on after one), and writes values back as JSON for the inspector.
// Internal to the content module: only its .cpp files include this header.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AccessStep.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/JsonPath.h"

namespace Engine {

// Authored JSON keeps its key order, so that errors come in file order.
using Json = nlohmann::ordered_json;

struct AuthoredCall {
    std::string path;
    const MethodInfo* method = nullptr;
    std::string pointer;
};

// Where references and events go while reading: a template records them to
// wire on every copy; the inspector resolves them on the live object.
class ReferenceSink {
public:
    virtual ~ReferenceSink() = default;
    // field: the reference's memory; steps: the way to it from where the read began.
    virtual void OnReference(void* field, const ValueType& type, const std::string& path,
                             const std::vector<AccessStep>& steps, const std::string& pointer) = 0;
    virtual void OnEvent(void* field, std::vector<AuthoredCall> targets, const std::vector<AccessStep>& steps,
                         const std::string& pointer) = 0;
};

class ValueCodec {
public:
    // Without a sink, references and events are reported as not allowed here.
    ValueCodec(const ComponentRegistry& registry, ContentErrors& errors, JsonPath& path, ReferenceSink* sink = nullptr)
        : registry(registry), errors(errors), path(path), sink(sink) {}

    void Read(const Json& json, const ValueType& type, void* to, const FieldOptions& options = {});
    // The fields of a registered type from a JSON object. Keys in `reserved`
    // are left to the caller; `given` receives the fields the object gave.
    void ReadFields(const Json& object, const TypeInfo& type, void* to, std::initializer_list<std::string_view> reserved = {},
                    std::vector<const FieldInfo*>* given = nullptr);

    static Json Write(const ComponentRegistry& registry, const ValueType& type, const void* from);
    // Parses a document; syntax errors (with line and column) go to errors.
    static std::optional<Json> Parse(std::string_view text, ContentErrors& errors);
    // Whether Parse would take the document without a word, found without
    // building it (several times faster; Parse then names what is wrong).
    static bool IsWellFormed(std::string_view text);
    // Compact JSON text of a value.
    static std::string Text(const Json& json);
    // A short rendering of a value for "got ..." in messages.
    static std::string Show(const Json& json);

private:
    void Expected(const ValueType& type, const Json& got, const FieldOptions& options = {});
    std::string Expectation(const ValueType& type, const FieldOptions& options) const;
    std::optional<double> ReadNumber(const Json& json, const ValueType& type, const FieldOptions& options);
    std::optional<std::int64_t> ReadInteger(const Json& json, const ValueType& type, const FieldOptions& options);
    bool ReadFloats(const Json& json, float* out, std::size_t count);
    void ReadColour(const Json& json, const ValueType& type, void* to);
    void ReadEnum(const Json& json, const ValueType& type, void* to);
    void ReadRecord(const Json& json, const ValueType& type, void* to);
    void ReadVector(const Json& json, const ValueType& type, void* to, const FieldOptions& options);
    void ReadReference(const Json& json, const ValueType& type, void* to);
    void ReadEvent(const Json& json, const ValueType& type, void* to);
    void ReadAsset(const Json& json, const ValueType& type, void* to);

    const ComponentRegistry& registry;
    ContentErrors& errors;
    JsonPath& path;
    ReferenceSink* sink;
    std::vector<AccessStep> steps;
};

}  // namespace Engine
