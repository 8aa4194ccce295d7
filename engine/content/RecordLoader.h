#pragma once
// Loads authored records (levels, items, upgrade steps, currencies, sound and
// picture lists...) of registered record types from JSON files:
//   auto levels = loader.LoadRecords<Level>("levels.json");   // a JSON list of Level objects
//   if (!levels.Ok()) report(levels.errors);
// A file with any problem gives no records at all. Records cannot refer to
// scene objects; they name assets through AssetRef fields.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/LoadResult.h"

namespace Engine {

class AssetDatabase;

class RecordLoader {
public:
    explicit RecordLoader(const ComponentRegistry& registry, const AssetDatabase* assets = nullptr)
        : registry(registry), assets(assets) {}

    // A file holding a list of records.
    template <class T>
    LoadResult<std::vector<T>> LoadRecords(std::string_view relative) const {
        return LoadAs<std::vector<T>>(relative);
    }
    template <class T>
    LoadResult<std::vector<T>> ParseRecords(const std::string& name, std::string_view text) const {
        return ParseAs<std::vector<T>>(name, text);
    }
    // A file holding one record.
    template <class T>
    LoadResult<T> LoadRecord(std::string_view relative) const {
        return LoadAs<T>(relative);
    }
    template <class T>
    LoadResult<T> ParseRecord(const std::string& name, std::string_view text) const {
        return ParseAs<T>(name, text);
    }

    // Type-erased forms: read a document into a value of `type`.
    std::vector<std::string> ReadFile(std::string_view relative, const ValueType& type, void* to) const;
    std::vector<std::string> ReadText(const std::string& name, std::string_view text, const ValueType& type, void* to) const;

private:
    template <class V>
    LoadResult<V> LoadAs(std::string_view relative) const {
        LoadResult<V> result;
        V read{};
        result.errors = ReadFile(relative, registry.TypeOf<V>(), &read);
        if (result.errors.empty()) result.value = std::move(read);
        return result;
    }
    template <class V>
    LoadResult<V> ParseAs(const std::string& name, std::string_view text) const {
        LoadResult<V> result;
        V read{};
        result.errors = ReadText(name, text, registry.TypeOf<V>(), &read);
        if (result.errors.empty()) result.value = std::move(read);
        return result;
    }

    const ComponentRegistry& registry;
    const AssetDatabase* assets;
};

}  // namespace Engine
