#pragma once
// The sound table as content writes it.
#include <vector>

#include "Data/Registry/AuthoredAudio.h"

namespace Tovara::Registry {

struct AuthoredSounds {
    std::vector<AuthoredAudio> audios;
};

}  // namespace Tovara::Registry
