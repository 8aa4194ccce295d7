#pragma once
// One entry of the sound table as content writes it: the clip by name. Clips
// are made by the platform (synthesised at start-up) and found in the World's
// clip library when the scene is built.
#include <string>

#include "Data/Sounds.h"

namespace Tovara::Registry {

struct AuthoredAudio {
    std::string clip;
    std::string soundName;
    SoundType soundType = SoundType::Sfx;
};

}  // namespace Tovara::Registry
