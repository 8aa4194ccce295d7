/*
 * Translates between value names and numbers by searching one list of pairs from the front. The
 * first match wins, so when two names share a number, NameOf gives the one listed first.
 */
#pragma once
// A registered enum: its authored name and the names of its values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

struct EnumInfo {
    EnumInfo(std::string n, std::type_index t) : name(std::move(n)), type(t) {}

    std::string name;
    std::type_index type;
    std::vector<std::pair<std::string, std::int64_t>> values;

    std::optional<std::int64_t> ValueOf(std::string_view valueName) const {
        for (const auto& [n, v] : values)
            if (n == valueName) return v;
        return std::nullopt;
    }
    // The result points into values and holds only until that list changes.
    const std::string* NameOf(std::int64_t value) const {
        for (const auto& [n, v] : values)
            if (v == value) return &n;
        return nullptr;
    }
};

}  // namespace Engine
