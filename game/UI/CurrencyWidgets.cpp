/*
 * Matches currencies to widgets by list index and fills two maps keyed by currency type.
 */
#include "UI/CurrencyWidgets.h"

#include <string>

#include "Data/Currency.h"
#include "Managers/EconomyManager.h"
#include "engine/core/Log.h"

namespace Tovara {

void CurrencyWidgets::Pair(std::string_view screen, const EconomyManager& economy,
                           const std::vector<Engine::Text*>& texts, const std::vector<Engine::Image*>& images,
                           std::map<CurrencyType, Engine::Text*>& textOf,
                           std::map<CurrencyType, Engine::Image*>& imageOf, Engine::Log& log,
                           const Engine::Function<void(const Currency&, std::size_t)>& paired) {
    const std::string name(screen);
    for (std::size_t i = 0; i < economy.currencies.size(); ++i) {
        const Currency* currency = economy.currencies[i];
        // A null entry still uses up its index, so the currency at 2 takes texts[2] even when
        // entry 1 is null.
        if (!currency) continue;
        const CurrencyType type = currency->currencyType;
        if (i >= texts.size() || i >= images.size() || !texts[i] || !images[i]) {
            log.Write(name + ": no text or icon for the currency " + ToString(type));
            continue;
        }
        // emplace leaves an existing entry alone, and skipping here keeps both maps in step. The
        // maps are not cleared first, so a type the caller left in them also counts as listed
        // twice.
        if (!imageOf.emplace(type, images[i]).second) {
            log.Write(name + ": the currency " + ToString(type) + " is listed twice; the first entry is kept");
            continue;
        }
        textOf.emplace(type, texts[i]);
        paired(*currency, i);
    }
}

}  // namespace Tovara
