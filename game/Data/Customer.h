#pragma once
#include <vector>

#include "Data/Order.h"

namespace Tovara {

// A customer of a day: how many portions and which.
struct Customer {
    int orderCount = 0;
    std::vector<Order> orders;
};

}  // namespace Tovara
