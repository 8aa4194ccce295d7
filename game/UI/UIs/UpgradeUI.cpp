/*
 * Runs the three lines of the upgrade shop: item, stamina and dishwasher. UpgradeManager gives
 * each line's current level and its steps, and the step whose id is one higher supplies the texts,
 * the price and what a press buys. A purchase checks the money, asks the manager to upgrade,
 * refreshes the cached levels, plays the feedback and redraws the line. Update enables or greys
 * the lines every frame from those cached levels, so ReadLevels has to follow each purchase.
 */
#include "UI/UIs/UpgradeUI.h"

#include <glm/vec4.hpp>
#include <vector>

#include "Data/Upgrades/DishwasherUpgrade.h"
#include "Data/Upgrades/ItemUpgrade.h"
#include "Data/Upgrades/StaminaUpgrade.h"
#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Managers/EconomyManager.h"
#include "Managers/EventManager.h"
#include "Managers/AudioManager.h"
#include "Managers/GameManager.h"
#include "Managers/UpgradeManager.h"
#include "Managers/VibrationsManager.h"
#include "UI/UIText.h"
#include "UI/UIs/InGameUI.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovara {

namespace {

constexpr glm::vec4 kMaxColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kPlainBg{1.0f, 1.0f, 1.0f, 1.0f};

UpgradeManager& Upgrades() { return GameManager::Instance->UpgradeManager(); }

// The step of a line whose id is `id`: the one offered next is current level + 1.
template <class T>
const T* FindStep(const std::vector<const T*>& line, int id) {
    // Searches by id and not by position, so the list may be unsorted or hold null entries; the
    // first match wins. At level 3 the callers ask for id 4, and a null result means that the line
    // has reached its maximum.
    for (const T* step : line)
        if (step && step->id == id) return step;
    return nullptr;
}

// A null step counts as not affordable, so callers may dereference the step once this has returned
// true.
bool Affordable(const Upgrade* next) {
    return next && GameManager::Instance->EconomyManager().CheckForCurrency(CurrencyType::Money, next->price);
}

void SetText(Engine::Text* text, std::string_view value) {
    if (text) text->SetText(value);
}

}  // namespace

// Meant to run once: the button listeners are added on each call, so a second call would make one
// press run its handler twice. The levels are read first because Update greys the lines by them.
void UpgradeUI::Initialize() {
    ReadLevels();
    InitializeItemButton();
    InitializeStaminaButton();
    InitializeDishwasherButton();
    if (okButton) okButton->onClick.AddListener([this] { OkButton_OnClick(); });
}

void UpgradeUI::InitializeItemButton() {
    if (ItemButton.button) ItemButton.button->onClick.AddListener([this] { ItemButton_OnClick(); });
    UpdateItemButtonTexts();
}

void UpgradeUI::InitializeStaminaButton() {
    if (StaminaButton.button) StaminaButton.button->onClick.AddListener([this] { StaminaButton_OnClick(); });
    UpdateStaminaButtonTexts();
}

void UpgradeUI::InitializeDishwasherButton() {
    if (DishwasherButton.button) DishwasherButton.button->onClick.AddListener([this] { DishwasherButton_OnClick(); });
    UpdateDishwasherButtonTexts();
}

void UpgradeUI::OnShow() {
    UIBase::OnShow();
    // Levels may have changed while the screen was hidden, and the next Update relies on the
    // cached ones.
    ReadLevels();
}

void UpgradeUI::ReadLevels() {
    const UpgradeManager& upgrades = Upgrades();
    levels = {upgrades.CurrentLevelOfItemUpgrade(), upgrades.CurrentLevelOfStaminaUpgrade(),
              upgrades.CurrentLevelOfDishwasherUpgrade()};
}

// ---- Line texts ------------------------------------------------------------

void UpgradeUI::ShowMaximum(UpgradeButton& line) {
    // With no next step there is nothing to point at, so the arrow and both levels go. The button
    // is not touched here: SetEnabled switches it off, because a null step is never affordable.
    if (line.arrowSign) line.arrowSign->SetActive(false);
    SetText(line.fromText, "");
    SetText(line.toText, "");
    if (line.priceText) {
        line.priceText->SetText(MaxText);
        line.priceText->SetColor(kMaxColor);
    }
}

// At level 2, with a next step of id 3 and a price of 1500, the line reads 2, 3 and $1.5K.
void UpgradeUI::ShowStep(UpgradeButton& line, int current, const Upgrade& next) {
    if (line.fromText) UIText::SetWithNumber(*line.fromText, {}, current);
    if (line.toText) UIText::SetWithNumber(*line.toText, {}, next.id);
    if (line.priceText) UIText::SetAbbreviated(*line.priceText, "$", next.price);
    SetText(line.upgradeNameText, line.upgradeName);
}

void UpgradeUI::UpdateItemButtonTexts() {
    const UpgradeManager& upgrades = Upgrades();
    const int current = upgrades.CurrentLevelOfItemUpgrade();
    const ItemUpgrade* next = FindStep(upgrades.ItemUpgrades(), current + 1);
    if (!next) {
        ShowMaximum(ItemButton);
        if (ItemButton.upgradeImage) ItemButton.upgradeImage->SetEnabled(false);
        return;
    }
    ShowStep(ItemButton, current, *next);
    // A step opens a new place when the manager has an environment sprite for its id. That one
    // test picks the picture, the background and the caption below.
    const bool newPlace = !upgrades.ChangeEnvironmentSprite(next->id).empty();
    if (ItemButton.upgradeImage)
        ItemButton.upgradeImage->sprite =
            newPlace ? upgrades.ChangeEnvironmentSprite(next->id) : upgrades.GetSpriteOfItemUpgrade(next->id);
    // The plain colour is written explicitly, since the step shown before may have left the
    // highlight on the background.
    if (ItemButton.upgradeBg) ItemButton.upgradeBg->SetColor(newPlace ? ItemButton.environmentChangeUpgradeBgColor : kPlainBg);
    // Has to come after ShowStep, which writes the line's ordinary caption and would overwrite the
    // text for a new place.
    SetText(ItemButton.upgradeNameText, newPlace ? std::string_view(NewPlaceText) : std::string_view(ItemButton.upgradeName));
}

void UpgradeUI::UpdateStaminaButtonTexts() {
    const UpgradeManager& upgrades = Upgrades();
    const int current = upgrades.CurrentLevelOfStaminaUpgrade();
    if (const StaminaUpgrade* next = FindStep(upgrades.StaminaUpgrades(), current + 1)) ShowStep(StaminaButton, current, *next);
    else ShowMaximum(StaminaButton);
}

void UpgradeUI::UpdateDishwasherButtonTexts() {
    const UpgradeManager& upgrades = Upgrades();
    const int current = upgrades.CurrentLevelOfDishwasherUpgrade();
    if (const DishwasherUpgrade* next = FindStep(upgrades.DishwasherUpgrades(), current + 1))
        ShowStep(DishwasherButton, current, *next);
    else ShowMaximum(DishwasherButton);
}

// ---- Buying ----------------------------------------------------------------

void UpgradeUI::ItemButton_OnClick() {
    UpgradeManager& upgrades = Upgrades();
    // The step is looked up from the manager on each press, so a purchase does not depend on the
    // cached levels or on the button having been greyed in time.
    const ItemUpgrade* next = FindStep(upgrades.ItemUpgrades(), upgrades.CurrentLevelOfItemUpgrade() + 1);
    if (!Affordable(next)) return;
    const bool newPlace = !upgrades.ChangeEnvironmentSprite(next->id).empty();
    // A refused upgrade leaves here with no sound, no vibration and no change to the texts.
    if (!upgrades.UpgradeItem(*next)) return;
    // Only a step actually bought announces its restaurant on the next banner.
    if (newPlace) InGameUI::SetSHOW_ENVIRONMENT_TEXT_ON_FIRST_START(true);
    // Without this, Update would go on judging the line by the price of the step just bought.
    ReadLevels();
    OnPurchased();
    UpdateItemButtonTexts();
}

void UpgradeUI::StaminaButton_OnClick() {
    UpgradeManager& upgrades = Upgrades();
    const StaminaUpgrade* next = FindStep(upgrades.StaminaUpgrades(), upgrades.CurrentLevelOfStaminaUpgrade() + 1);
    // The order of the two tests matters: Affordable turns away a null step before it is
    // dereferenced, and without enough money the upgrade is not attempted at all.
    if (!Affordable(next) || !upgrades.UpgradeStamina(*next)) return;
    ReadLevels();
    OnPurchased();
    UpdateStaminaButtonTexts();
}

void UpgradeUI::DishwasherButton_OnClick() {
    UpgradeManager& upgrades = Upgrades();
    const DishwasherUpgrade* next =
        FindStep(upgrades.DishwasherUpgrades(), upgrades.CurrentLevelOfDishwasherUpgrade() + 1);
    // As with stamina, nothing below runs unless the manager reports that the upgrade went
    // through.
    if (!Affordable(next) || !upgrades.UpgradeDishwasher(*next)) return;
    ReadLevels();
    OnPurchased();
    UpdateDishwasherButtonTexts();
}

// A step was bought: the player feels and hears it.
void UpgradeUI::OnPurchased() {
    GameManager::Instance->VibrationsManager().Play(Engine::HapticPreset::Heavy);
    GameManager::Instance->AudioManager().Play(AudioManager::UpgradeSound);
}

// ---- Enabling and greying --------------------------------------------------

void UpgradeUI::Update() { SetButtonsInteractable(); }

void UpgradeUI::SetEnabled(UpgradeButton& line, const Upgrade* next) {
    // A line at its maximum has a null step, so it is switched off and greyed in the same way as
    // one that costs too much.
    const bool enough = Affordable(next);
    if (line.button) line.button->SetInteractable(enough);
    for (Engine::Image* image : line.subImages)
        if (image) image->SetMaterialFloat(GrayscaleProperty, enough ? 0.0f : 1.0f);
}

// Called every frame, so buying on one line greys the others as soon as the remaining money no
// longer covers them, without any event for it.
void UpgradeUI::SetButtonsInteractable() {
    const UpgradeManager& upgrades = Upgrades();
    SetEnabled(ItemButton, FindStep(upgrades.ItemUpgrades(), levels.item + 1));
    SetEnabled(StaminaButton, FindStep(upgrades.StaminaUpgrades(), levels.stamina + 1));
    SetEnabled(DishwasherButton, FindStep(upgrades.DishwasherUpgrades(), levels.dishwasher + 1));
}

// ---- Leaving ---------------------------------------------------------------

void UpgradeUI::OkButton_OnClick() {
    // The dishwasher's hook routine is stopped before the states change, so that it does not run
    // on into the next day.
    if (auto* dishwasher = GetWorld().FindObjectOfType<DishwasherBehavior>()) {
        if (dishwasher->_hookRoutine) GetWorld().GetRoutines().Stop(dishwasher->_hookRoutine);
        dishwasher->_hookRoutine = {};
    }
    EventManager::OnGameStateChanged.Raise(GameState::Menu);
    if (EventManager::OnGameStateChanged.Count() > 0) EventManager::OnGameStateChanged.Raise(GameState::InGame);
    // The screen hides itself as the last step, so it closes even when nothing listens to the
    // state event.
    OnHide();
}

}  // namespace Tovara
