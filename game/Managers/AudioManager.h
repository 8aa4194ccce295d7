#pragma once
// Plays sounds by name: music on one dedicated source, sound effects on the
// first free source of a small set, so a few can overlap.
#include <string>
#include <string_view>
#include <vector>

#include "Data/Sounds.h"
#include "engine/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace Tovara {

class AudioManager : public Engine::Component {
public:
    static constexpr const char* BackgroundMusic = "bg";
    static constexpr const char* MoneyEarnSound = "MoneyEarn";
    // The effects of what a player causes or meets.
    static constexpr const char* ThrowSound = "Throw";        // a plate leaves the hand
    static constexpr const char* LandSound = "Land";          // a plate lands on the belt
    static constexpr const char* CrashSound = "Crash";        // a plate breaks
    static constexpr const char* EatSound = "Eat";            // a customer takes a bite
    static constexpr const char* AngrySound = "Angry";        // a customer leaves angry
    static constexpr const char* WinSound = "Win";            // a day is won
    static constexpr const char* FailSound = "Fail";          // a day is lost
    static constexpr const char* ClickSound = "Click";        // a button or control is pressed
    static constexpr const char* UpgradeSound = "Upgrade";    // an upgrade step is bought
    static constexpr const char* LowStaminaSound = "LowStamina";  // a throw is refused for want of stamina

    const Sounds* sounds = nullptr;
    Engine::AudioSource* musicSource = nullptr;
    std::vector<Engine::AudioSource*> sfxSources;

    void Initialize();
    void Play(std::string_view soundName);

    // The music switch: music keeps playing when off, at volume 0.
    void SetMusicVolume(float volume);
    float MusicVolume() const;

protected:
    void OnDestroy() override;

private:
    const Audio* Find(std::string_view soundName) const;
    void OnControlPressed();
};

}  // namespace Tovara
