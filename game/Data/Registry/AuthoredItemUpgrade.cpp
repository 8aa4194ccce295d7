/*
 * Builds the game's menu step from the authored one, validating it after both lists are filled.
 */
#include "Data/Registry/AuthoredItemUpgrade.h"

namespace Tovara::Registry {

ItemUpgrade AuthoredItemUpgrade::ToUpgrade() const {
    ItemUpgrade step = static_cast<const ItemUpgrade&>(*this);
    // A negative count becomes 0, as the cast would turn it into a huge size.
    step.customers.assign(static_cast<std::size_t>(customerCount > 0 ? customerCount : 0), Customer{});
    step.probabilities.clear();
    step.probabilities.reserve(menu.size());
    for (const AuthoredProbability& entry : menu) step.probabilities.push_back({entry.name, entry.item.Get(), entry.percentage});
    step.OnValidate();
    return step;
}

}  // namespace Tovara::Registry
