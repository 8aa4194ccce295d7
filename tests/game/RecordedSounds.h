#pragma once
// A recording mixer and a sound table of short silent clips, one under each
// name given, for tests that check which sounds the game asks for.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "Data/Sounds.h"
#include "Managers/AudioManager.h"
#include "Managers/GameManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/World.h"

namespace Tovara::Testing {

class RecordedSounds {
public:
    // Call before the game starts up (from a fixture's BeforeStartup).
    void Install(Engine::World& world, GameManager& game, std::initializer_list<const char*> names) {
        mixer = &world.System<Engine::AudioSystem>().InstallMixer<Engine::RecordingMixer>();
        for (const char* name : names)
            sounds.audios.push_back(
                {std::make_shared<const Engine::AudioClip>(Engine::AudioClip::Silence(name, 0.05f)), name, SoundType::Sfx});
        game.AudioManager().sounds = &sounds;
    }
    long Plays(const std::string& name) const {
        const auto& plays = mixer->Plays();
        return std::count_if(plays.begin(), plays.end(), [&](const auto& p) { return p.clip == name; });
    }

private:
    Sounds sounds;
    Engine::RecordingMixer* mixer = nullptr;
};

}  // namespace Tovara::Testing
