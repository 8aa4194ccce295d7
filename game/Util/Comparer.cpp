/*
 * Compares spans element by element under one set of per-type rules. The public overloads only
 * forward: Compare goes to SortedEqual and SearchInside to ContainsAll, and both templates take
 * their ordering and equality from Rules. The specialisations of Rules exist where the built-in
 * operators would not do: floating-point numbers, vectors and pointers. Less and Equal of a type
 * must agree, because SortedEqual sorts with one and then matches with the other.
 */
#include "Util/Comparer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Tovara {
namespace {

// Floating-point values in a total order: NaN first, then by value.
template <class F>
bool FloatLess(F x, F y) {
    // A NaN x sorts before every number but not before another NaN. The built-in < is false for
    // each comparison with NaN, which would break the strict weak ordering that std::sort
    // requires.
    if (std::isnan(x)) return !std::isnan(y);
    if (std::isnan(y)) return false;
    return x < y;
}

template <class F>
bool FloatEqual(F x, F y) {
    return x == y || (std::isnan(x) && std::isnan(y));
}

// Lexicographic: the first component that differs decides. With l = (1, 5, 0) and r = (1, 2, 9), x
// ties, then 2 < 5 returns false and z is never looked at.
bool VectorLess(const glm::vec3& l, const glm::vec3& r) {
    for (int i = 0; i < 3; ++i) {
        if (FloatLess(l[i], r[i])) return true;
        if (FloatLess(r[i], l[i])) return false;
    }
    return false;
}

bool VectorEqual(const glm::vec3& l, const glm::vec3& r) {
    return FloatEqual(l.x, r.x) && FloatEqual(l.y, r.y) && FloatEqual(l.z, r.z);
}

// How each element type is ordered and compared.
template <class T>
struct Rules {
    static bool Less(const T& l, const T& r) { return l < r; }
    static bool Equal(const T& l, const T& r) { return l == r; }
};
template <>
struct Rules<float> {
    static bool Less(float l, float r) { return FloatLess(l, r); }
    static bool Equal(float l, float r) { return FloatEqual(l, r); }
};
template <>
struct Rules<double> {
    static bool Less(double l, double r) { return FloatLess(l, r); }
    static bool Equal(double l, double r) { return FloatEqual(l, r); }
};
template <>
struct Rules<glm::vec3> {
    static bool Less(const glm::vec3& l, const glm::vec3& r) { return VectorLess(l, r); }
    static bool Equal(const glm::vec3& l, const glm::vec3& r) { return VectorEqual(l, r); }
};
// The key is a pointer to const because T is deduced from span<const T>. std::less gives a total
// order even for pointers into unrelated objects, which the built-in < does not promise.
template <>
struct Rules<const Engine::Transform*> {
    static bool Less(const Engine::Transform* l, const Engine::Transform* r) {
        return std::less<const Engine::Transform*>()(l, r);
    }
    static bool Equal(const Engine::Transform* l, const Engine::Transform* r) { return l == r; }
};

// Sorts copies, since the spans are read-only, then compares position by position. {3, 1, 3} and
// {1, 3, 3} both become {1, 3, 3} and match; {1, 1, 3} fails at the second place, so counts
// matter.
template <class T>
bool SortedEqual(std::span<const T> a, std::span<const T> b) {
    if (a.empty() || b.empty() || a.size() != b.size()) return false;
    std::vector<T> left(a.begin(), a.end());
    std::vector<T> right(b.begin(), b.end());
    std::sort(left.begin(), left.end(), Rules<T>::Less);
    std::sort(right.begin(), right.end(), Rules<T>::Less);
    return std::equal(left.begin(), left.end(), right.begin(), Rules<T>::Equal);
}

// Scans source anew for each wanted element, so the cost is the product of both lengths. Counts
// are ignored: {2, 2} is found inside {1, 2}.
template <class T>
bool ContainsAll(std::span<const T> source, std::span<const T> searchInside) {
    for (const T& wanted : searchInside) {
        const bool found = std::any_of(source.begin(), source.end(),
                                       [&](const T& candidate) { return Rules<T>::Equal(candidate, wanted); });
        if (!found) return false;
    }
    return true;
}

}  // namespace

bool Comparer::IsAllTrue(std::span<const bool> booleans) {
    return std::all_of(booleans.begin(), booleans.end(), [](bool b) { return b; });
}

bool Comparer::SearchInside(std::span<const std::string> source, std::span<const std::string> searchInside) {
    return ContainsAll(source, searchInside);
}
bool Comparer::SearchInside(std::span<const float> source, std::span<const float> searchInside) {
    return ContainsAll(source, searchInside);
}
bool Comparer::SearchInside(std::span<const int> source, std::span<const int> searchInside) {
    return ContainsAll(source, searchInside);
}
bool Comparer::SearchInside(std::span<const Engine::Transform* const> source,
                            std::span<const Engine::Transform* const> searchInside) {
    return ContainsAll(source, searchInside);
}
bool Comparer::SearchInside(std::span<const glm::vec3> source, std::span<const glm::vec3> searchInside) {
    return ContainsAll(source, searchInside);
}

bool Comparer::Compare(std::span<const bool> a, std::span<const bool> b) { return SortedEqual(a, b); }
bool Comparer::Compare(std::span<const std::string> a, std::span<const std::string> b) { return SortedEqual(a, b); }
bool Comparer::Compare(std::span<const float> a, std::span<const float> b) { return SortedEqual(a, b); }
bool Comparer::Compare(std::span<const int> a, std::span<const int> b) { return SortedEqual(a, b); }
bool Comparer::Compare(std::span<const double> a, std::span<const double> b) { return SortedEqual(a, b); }
bool Comparer::Compare(std::span<const char> a, std::span<const char> b) { return SortedEqual(a, b); }
bool Comparer::Compare(std::span<const glm::vec3> a, std::span<const glm::vec3> b) { return SortedEqual(a, b); }
bool Comparer::Compare(std::span<const Engine::Transform* const> a, std::span<const Engine::Transform* const> b) {
    return SortedEqual(a, b);
}

}  // namespace Tovara
