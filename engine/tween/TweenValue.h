#pragma once
// The kinds of value a generic tween animates, and their common storage: every
// value travels as four doubles, so that one record serves all kinds and large
// integer counts stay exact.
#include <climits>
#include <cmath>
#include <concepts>
#include <glm/glm.hpp>

namespace Engine {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

template <TweenValue T>
glm::dvec4 PackTweenValue(const T& value) {
    if constexpr (std::same_as<T, float> || std::same_as<T, int>)
        return glm::dvec4(value, 0.0, 0.0, 0.0);
    else if constexpr (std::same_as<T, glm::vec2>)
        return glm::dvec4(value, 0.0, 0.0);
    else if constexpr (std::same_as<T, glm::vec3>)
        return glm::dvec4(value, 0.0);
    else
        return glm::dvec4(value);
}

// Integers round to the nearest whole number (counting texts land on each value).
template <TweenValue T>
T UnpackTweenValue(const glm::dvec4& value) {
    if constexpr (std::same_as<T, int>) {
        const double rounded = std::round(value.x);
        if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
        return static_cast<int>(rounded);
    } else if constexpr (std::same_as<T, float>) {
        return static_cast<float>(value.x);
    } else {
        return T(value);
    }
}

}  // namespace Engine
