#pragma once
// The shop between two attempts: the item (menu and restaurant), stamina and
// dishwasher lines, each showing the step it sells (from and to levels, price,
// and for the item line a picture of what it brings). A line can be pressed
// only while it has a next step and the money held covers it; otherwise it is
// drawn in grey. OK starts the next attempt at once.
#include "UI/UIBase.h"
#include "UI/UIs/UpgradeButton.h"

namespace Engine {
class Button;
}

namespace Tovara {

struct Upgrade;

class UpgradeUI : public UIBase {
public:
    static constexpr const char* MaxText = "MAX";
    static constexpr const char* NewPlaceText = "NEW PLACE!";
    static constexpr const char* GrayscaleProperty = "_GrayscaleAmount";

    // Authored.
    UpgradeButton ItemButton;
    UpgradeButton StaminaButton;
    UpgradeButton DishwasherButton;
    Engine::Button* okButton = nullptr;

    void Initialize();
    void InitializeItemButton();
    void InitializeStaminaButton();
    void InitializeDishwasherButton();

    void UpdateItemButtonTexts();
    void UpdateStaminaButtonTexts();
    void UpdateDishwasherButtonTexts();

    void ItemButton_OnClick();
    void StaminaButton_OnClick();
    void DishwasherButton_OnClick();
    void OnPurchased();
    void OkButton_OnClick();

    // Enables the lines that can be bought and greys the others.
    void SetButtonsInteractable();

    void OnShow() override;

protected:
    void Update() override;

private:
    // The levels of the three lines, read when the screen is shown and after
    // every purchase (nothing else changes them while the shop is open), so
    // the per-frame check does not go to the preference store.
    struct Levels {
        int item = 0;
        int stamina = 0;
        int dishwasher = 0;
    };
    void ReadLevels();

    static void ShowMaximum(UpgradeButton& line);
    static void ShowStep(UpgradeButton& line, int current, const Upgrade& next);
    static void SetEnabled(UpgradeButton& line, const Upgrade* next);

    Levels levels;
};

}  // namespace Tovara
