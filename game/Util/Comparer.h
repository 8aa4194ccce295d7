#pragma once
// Comparisons of whole arrays: all true, one set inside another, and equality
// as multisets (same elements, same counts, any order).
//
// Floating-point elements are equal when they hold the same value or are both
// NaN; transforms are equal when they are the same transform.
#include <glm/vec3.hpp>
#include <span>
#include <string>

namespace Engine {
class Transform;
}  // namespace Engine

namespace Tovara {

class Comparer {
public:
    // True when every element is true (also for no elements).
    static bool IsAllTrue(std::span<const bool> booleans);

    // True when every element of searchInside occurs in source (also when
    // searchInside is empty).
    static bool SearchInside(std::span<const std::string> source, std::span<const std::string> searchInside);
    static bool SearchInside(std::span<const float> source, std::span<const float> searchInside);
    static bool SearchInside(std::span<const int> source, std::span<const int> searchInside);
    static bool SearchInside(std::span<const Engine::Transform* const> source,
                             std::span<const Engine::Transform* const> searchInside);
    static bool SearchInside(std::span<const glm::vec3> source, std::span<const glm::vec3> searchInside);

    // True when both hold the same elements with the same counts, in any order.
    // False when either is empty (so two empty arrays compare as false) or the
    // lengths differ.
    static bool Compare(std::span<const bool> a, std::span<const bool> b);
    static bool Compare(std::span<const std::string> a, std::span<const std::string> b);
    static bool Compare(std::span<const float> a, std::span<const float> b);
    static bool Compare(std::span<const int> a, std::span<const int> b);
    static bool Compare(std::span<const double> a, std::span<const double> b);
    static bool Compare(std::span<const char> a, std::span<const char> b);
    static bool Compare(std::span<const glm::vec3> a, std::span<const glm::vec3> b);
    static bool Compare(std::span<const Engine::Transform* const> a, std::span<const Engine::Transform* const> b);
};

}  // namespace Tovara
