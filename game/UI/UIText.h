#pragma once
// Writing short texts of words and numbers into labels without building
// strings on the heap: the pieces are joined in a small buffer first.
#include <string_view>

namespace Engine {
class Text;
}

namespace Tovara {

class UIText {
public:
    // `prefix` followed by the decimal `value` ("Day " and 3 gives "Day 3").
    static void SetWithNumber(Engine::Text& text, std::string_view prefix, int value);
    // `prefix`, the abbreviated `value`, then `suffix` ("$" and 1500 gives "$1.5K").
    static void SetAbbreviated(Engine::Text& text, std::string_view prefix, int value, std::string_view suffix = {});
    // `first`, the abbreviated `a`, `between`, the abbreviated `b`
    // ("Earned $", 450, " of $", 1500 gives "Earned $450 of $1.5K").
    static void SetAbbreviatedPair(Engine::Text& text, std::string_view first, int a, std::string_view between, int b);
    // The abbreviated `amount`, a slash and the abbreviated `target` ("450/1.5K").
    static void SetAmountOfTarget(Engine::Text& text, int amount, int target);
};

}  // namespace Tovara
