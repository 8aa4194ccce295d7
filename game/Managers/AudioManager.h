#pragma once
// Plays sounds by name: music on one dedicated source, sound effects on the
// first free source of a small set, so a few can overlap.
#include <string>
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

    const Sounds* sounds = nullptr;
    Engine::AudioSource* musicSource = nullptr;
    std::vector<Engine::AudioSource*> sfxSources;

    void Initialize();
    void Play(const std::string& soundName);

    // The music switch: music keeps playing when off, at volume 0.
    void SetMusicVolume(float volume);
    float MusicVolume() const;

private:
    const Audio* Find(const std::string& soundName) const;
};

}  // namespace Tovara
