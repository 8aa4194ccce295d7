#pragma once
// What a content load gives back: the value, or the list of problems (and
// then a default value: a load with errors keeps nothing of what it read).
#include <string>
#include <vector>

namespace Engine {

template <class T>
struct LoadResult {
    T value{};
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};

}  // namespace Engine
