#include "engine/input/Input.h"

namespace Engine {

void Input::TakeSnapshot() {
    down = up = false;
    taking.swap(pending);
    pending.clear();
    for (const RawEvent& e : taking) {
        const bool mouse = e.id == kMouseId;
        if (e.phase == TouchPhase::Began) {
            // The primary pointer is the first one down; while it is held a
            // second finger neither moves nor presses it.
            if (held) {
                if (multiTouchEnabled && e.id != primaryId) ++extraTouches;
                continue;
            }
            hasPrimary = true;
            primaryId = e.id;
            held = true;
            down = true;
            position = e.position;
        } else if (hasPrimary && e.id == primaryId) {
            position = e.position;
            if (e.phase == TouchPhase::Ended) {
                held = false;
                up = true;
            }
        } else if (e.phase == TouchPhase::Ended && extraTouches > 0 && e.id != primaryId) {
            --extraTouches;
        } else if (mouse && !held) {
            position = e.position;  // hovering mouse
        }
    }
    taking.clear();
}

}  // namespace Engine
