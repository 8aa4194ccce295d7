/*
 * Keeps the consent prompt up until acceptance is stored; accepting writes the flag and runs
 * Initialize again, which reads it back and hides the prompt.
 */
#include "UI/UIs/TermsAndConditionsController.h"

#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Util/Constants.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace Tovara {

using Constants::Data;

void TermsAndConditionsController::Check(bool& isAccepted) {
    // Only 1 counts as accepted; a stored 0 or 2 keeps the prompt up.
    isAccepted = GameManager::Instance->DataManager().GetData(Data::TermsAndPrivacyAcceptedPref, 0) == 1;
}

void TermsAndConditionsController::Initialize() {
    bool accepted = false;
    Check(accepted);
    if (accepted) {
        GetGameObject().SetActive(false);
        return;
    }
    // Initialize runs from Awake and again from Accept_OnClick, so this flag keeps the buttons
    // from getting their listeners twice.
    if (wired) return;
    wired = true;
    if (acceptButton) acceptButton->onClick.AddListener([this] { Accept_OnClick(); });
    if (termsButton) termsButton->onClick.AddListener([this] { Terms_OnClick(); });
    if (privacyButton) privacyButton->onClick.AddListener([this] { Privacy_OnClick(); });
}

void TermsAndConditionsController::Open(const std::string& url) {
    if (!url.empty()) GetWorld().GetApplication().OpenURL(url);
}

void TermsAndConditionsController::Terms_OnClick() { Open(TermsUrl); }

void TermsAndConditionsController::Privacy_OnClick() { Open(PrivacyUrl); }

void TermsAndConditionsController::Accept_OnClick() {
    // Has to be written before Initialize, which would otherwise find no acceptance and leave the
    // prompt open.
    GameManager::Instance->DataManager().SetData(Data::TermsAndPrivacyAcceptedPref, 1);
    Initialize();
}

}  // namespace Tovara
