#pragma once
// Clips of exact lengths for the audio tests.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

inline std::shared_ptr<const Engine::AudioClip> MakeClip(std::string name, float seconds) {
    return std::make_shared<const Engine::AudioClip>(Engine::AudioClip::Silence(std::move(name), seconds, 1, 48000));
}
