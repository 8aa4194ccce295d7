#pragma once
// Holds the World's mixer and advances its voices at the start of every frame
// by the frame's real time (sound is not slowed by the time scale). Until a
// backend is set, a NullMixer is used, so headless runs keep exact play state.
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

class World;

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    void OnPhase(FramePhase phase, float dt) override;

    AudioMixer& Mixer() const { return *mixer; }
    // Uses a mixer owned elsewhere (a sound device that outlives the World);
    // null goes back to the built-in NullMixer. The voices of the previous
    // mixer are stopped, and sources forget them.
    void SetMixer(AudioMixer* other);
    // Makes a mixer owned by this system and uses it.
    template <class T, class... A>
    T& InstallMixer(A&&... args) {
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *made;
        SetMixer(&ref);
        owned = std::move(made);
        return ref;
    }

    // Changes whenever the mixer does; a source's voices belong to one generation.
    std::uint32_t MixerGeneration() const { return generation; }

private:
    World& world;
    NullMixer fallback;
    std::unique_ptr<AudioMixer> owned;
    AudioMixer* mixer = &fallback;
    std::uint32_t generation = 1;
};

}  // namespace Engine
