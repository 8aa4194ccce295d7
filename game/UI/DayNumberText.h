#pragma once
// A label that names the day about to be played ("DAY 4"): the menu tells a
// returning player where they are. It follows the day counter while shown
// (the counter is read when a day is set up, after the menu may already be up).
#include <string>

#include "engine/core/Component.h"

namespace Tovara {

class DayNumberText : public Engine::Component {
public:
    // Authored: the words before the number.
    std::string prefix = "DAY ";

    // Writes the current day if it changed (also done every frame).
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }  // before the shadows follow, in LateUpdate

private:
    int shown = -1;
};

}  // namespace Tovara
