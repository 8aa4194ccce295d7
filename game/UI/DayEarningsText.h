#pragma once
// A line on a result screen that tells what the day earned against its
// target ("Earned $395 of $578"), written each time the screen comes up, so
// a player who lost a day sees by how much.
#include "engine/core/Component.h"

namespace Engine {
class Text;
}

namespace Tovara {

class DayEarningsText : public Engine::Component {
public:
    static constexpr const char* EarnedWord = "Earned $";
    static constexpr const char* OfWord = " of $";

    // Writes the current day's earnings and target (also done on every showing).
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace Tovara
