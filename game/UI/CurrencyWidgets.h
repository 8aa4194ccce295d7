#pragma once
// Pairs the authored currencies with the text and icon that show each, for
// the screens that show the wallet (the currency bar, the win screen).
#include <map>
#include <string_view>
#include <vector>

#include "Data/CurrencyType.h"
#include "engine/core/Function.h"

namespace Engine {
class Image;
class Log;
class Text;
}  // namespace Engine

namespace Tovara {

class EconomyManager;
struct Currency;

class CurrencyWidgets {
public:
    // In the currencies' order: the i-th currency goes with texts[i] and
    // images[i]. A currency without both, or listed twice, is logged under
    // the screen's name and left out; `paired` runs for each one kept.
    static void Pair(std::string_view screen, const EconomyManager& economy, const std::vector<Engine::Text*>& texts,
                     const std::vector<Engine::Image*>& images, std::map<CurrencyType, Engine::Text*>& textOf,
                     std::map<CurrencyType, Engine::Image*>& imageOf, Engine::Log& log,
                     const Engine::Function<void(const Currency&, std::size_t)>& paired);
};

}  // namespace Tovara
