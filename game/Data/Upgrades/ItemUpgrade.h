#pragma once
#include <climits>
#include <string>
#include <vector>

#include "Data/Customer.h"
#include "Data/Probability.h"
#include "Data/Upgrades/Upgrade.h"

namespace Tovara {

// A step of the menu line: what customers order, how many come, how high the
// day's target is and in which restaurant the day is played.
struct ItemUpgrade : Upgrade {
    float targetDollarMultiplier = 1.0f;
    std::string changeEnvironment;  // sprite of a step that opens a new restaurant; empty otherwise
    int environmentId = 0;          // index of the level built while this step is current
    std::vector<Customer> customers;  // only their number counts: customers per day
    std::vector<Probability> probabilities;  // the menu; the last item stands for the step on screen
    int total = 0;  // sum of the weights, for authoring

    // Recomputes `total` after the asset was edited.
    void OnValidate() {
        long long sum = 0;
        for (const Probability& p : probabilities) sum += p.percentage;
        total = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    }
};

}  // namespace Tovara
