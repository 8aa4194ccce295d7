#pragma once

namespace Tovara {

struct Item;

// One portion a customer wants.
struct Order {
    const Item* item = nullptr;

    Order() = default;
    explicit Order(const Item* item) : item(item) {}

    // Whether `it` is this order's very item asset.
    bool Contains(const Item* it) const { return it == item; }
};

}  // namespace Tovara
