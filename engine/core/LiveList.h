#pragma once
// The components one frame callback visits, in creation order. Removing one
// leaves a hole instead of moving the others, so a list that is being walked
// stays put while callbacks disable components; the holes go at Compact().
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

class LiveList {
public:
    void Reserve(std::size_t capacity) { entries.reserve(capacity); }
    // Adds the component with this creation serial, in order; once only.
    void Insert(std::uint64_t serial, Component& component);
    // Leaves a hole where the component with this serial was, if it is here.
    void Remove(std::uint64_t serial);

    std::size_t Size() const { return entries.size(); }
    Component* At(std::size_t index) const { return entries[index].component; }  // null: a hole
    void RemoveAt(std::size_t index);

    void Compact();
    void Clear() { entries.clear(); }

private:
    struct Entry {
        std::uint64_t serial;
        Component* component;
    };
    std::vector<Entry>::iterator Find(std::uint64_t serial);

    std::vector<Entry> entries;
    bool hasHoles = false;
};

}  // namespace Engine
