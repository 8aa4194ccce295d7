/*
 * Writes the level's earned and target amounts, abbreviated, into the text on the same object.
 */
#include "UI/DayEarningsText.h"

#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "UI/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Tovara {

void DayEarningsText::Refresh() {
    auto* text = GetComponent<Engine::Text>();
    // Without a text or a game manager the line keeps its present words.
    if (!text || !GameManager::Instance) return;
    const LevelManager& level = GameManager::Instance->LevelManager();
    UIText::SetAbbreviatedPair(*text, EarnedWord, level.CurrentEarnedDollar(), OfWord, level.TargetDollar());
}

}  // namespace Tovara
