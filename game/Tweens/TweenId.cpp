/*
 * Joins name and suffix with no separator: Panel and Move give PanelMove.
 */
#include "Tweens/TweenId.h"

namespace Tovara::Tweens {

void AssignTweenId(std::string& into, std::string_view objectName, std::string_view suffix) {
    into.assign(objectName);
    into.append(suffix);
}

}  // namespace Tovara::Tweens
