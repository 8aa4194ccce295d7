#pragma once
// The sound table: every sound the game plays, by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Tovara {

enum class SoundType : int { Sfx = 0, Music = 1 };

struct Audio {
    std::shared_ptr<const Engine::AudioClip> clip;
    std::string soundName;
    SoundType soundType = SoundType::Sfx;
};

struct Sounds {
    std::vector<Audio> audios;  // the first entry of a name wins
};

}  // namespace Tovara
