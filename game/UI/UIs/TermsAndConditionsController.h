#pragma once
// The consent prompt shown when the game starts until the player accepts the
// terms of use and the privacy policy once; acceptance is stored as
// "TermsAndPrivacyAccepted" = 1 and the prompt never comes back. Independent
// of the game states and of the screen switcher.
#include <string>

#include "engine/core/Component.h"

namespace Engine {
class Button;
}

namespace Tovara {

class TermsAndConditionsController : public Engine::Component {
public:
    // Authored settings: the documents' addresses. Empty opens nothing.
    std::string TermsUrl;
    std::string PrivacyUrl;
    Engine::Button* termsButton = nullptr;
    Engine::Button* privacyButton = nullptr;
    Engine::Button* acceptButton = nullptr;

    // Hides the prompt when accepted; otherwise wires its buttons (once).
    void Initialize();
    // Whether the stored flag says accepted (exactly 1).
    static void Check(bool& isAccepted);

    void Terms_OnClick();
    void Privacy_OnClick();
    void Accept_OnClick();

protected:
    void Awake() override { Initialize(); }

private:
    void Open(const std::string& url);

    bool wired = false;
};

}  // namespace Tovara
