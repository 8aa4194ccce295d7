/*
 * Turns a currency into fixed text; numbers outside the enumerators give "Unknown".
 */
#include "Data/CurrencyType.h"

namespace Tovara {

const char* ToString(CurrencyType type) {
    switch (type) {
        case CurrencyType::Money: return "Money";
        case CurrencyType::Diamond: return "Diamond";
    }
    return "Unknown";
}

}  // namespace Tovara
