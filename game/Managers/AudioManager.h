#pragma once
#include "engine/core/Component.h"

namespace Tovara {

// Music and named sound effects.
class AudioManager : public Engine::Component {
public:
    void Initialize();
    // The music keeps playing when switched off, at volume 0.
    void SetMusicVolume(float volume) { musicVolume = volume; }
    float MusicVolume() const { return musicVolume; }

private:
    float musicVolume = 1.0f;
};

}  // namespace Tovara
