/*
 * Writes the current day after its prefix, only when the number changes.
 */
#include "UI/DayNumberText.h"

#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "UI/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Tovara {

void DayNumberText::Refresh() {
    auto* text = GetComponent<Engine::Text>();
    if (!text || !GameManager::Instance) return;
    const int day = GameManager::Instance->LevelManager().CurrentLevel();
    // Spares rewriting the text every frame; a changed prefix alone waits for the next day.
    if (day == shown) return;
    shown = day;
    UIText::SetWithNumber(*text, prefix, day);
}

}  // namespace Tovara
