/*
 * Writes the snapping flag to the live record, if there is one.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace Engine {

Tween Tween::SetSnapping(bool snapping) const {
    if (TweenRecord* r = Record()) r->snapping = snapping;
    return *this;
}

}  // namespace Engine
