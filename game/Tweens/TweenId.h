#pragma once
// The string ids the tween components tag their tweens with: the object's name
// and a suffix ("Move", "Scale"). Built into a string the component keeps, so
// that repeated starts reuse its storage.
#include <string>
#include <string_view>

namespace Tovara::Tweens {

void AssignTweenId(std::string& into, std::string_view objectName, std::string_view suffix);

}  // namespace Tovara::Tweens
