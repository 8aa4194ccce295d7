#include "engine/audio/AudioSystem.h"

#include "engine/core/World.h"

namespace Engine {

AudioSystem::AudioSystem(World& owner) : world(owner) { world.Hook(FramePhase::EarlyUpdate, *this); }

AudioSystem::~AudioSystem() {
    // A mixer owned elsewhere lives on: silence what this World started on it.
    mixer->StopAll();
}

void AudioSystem::OnPhase(FramePhase phase, float) {
    if (phase == FramePhase::EarlyUpdate) mixer->Update(world.GetTime().UnscaledDeltaTime());
}

void AudioSystem::SetMixer(AudioMixer* other) {
    AudioMixer* next = other ? other : &fallback;
    if (next == mixer) return;
    mixer->StopAll();
    mixer = next;
    owned.reset();  // the previous owned mixer, if any; InstallMixer takes ownership after this
    ++generation;
}

}  // namespace Engine
