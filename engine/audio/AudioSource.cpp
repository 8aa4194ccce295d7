/*
 * Drives one main voice and up to eight tracked one-shots on the World's current mixer. Play and
 * PlayOneShot store voice ids together with the mixer's generation, and the other controls go
 * through LiveMixer, which returns null once the mixer has been replaced. Settings are kept here
 * too, so they apply to the next voice when none is playing. Awake must run first, as nothing
 * plays without the audio system.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace Engine {

void AudioSource::Awake() { system = &GetWorld().System<AudioSystem>(); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Voice ids are unique only within one mixer, so an old id could name another sound on a new one;
// comparing generations prevents that. The source starts at 0 and the system at 1, so this is null
// until the first play.
AudioMixer* AudioSource::LiveMixer() const {
    return system && system->MixerGeneration() == generation ? &system->Mixer() : nullptr;
}

void AudioSource::ForgetVoices() {
    voice = kNoVoice;
    paused = false;
    oneShots.fill({});
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value == clip) return;
    // Only the main voice stops; one-shots play on.
    if (AudioMixer* mixer = LiveMixer(); mixer && voice != kNoVoice) mixer->StopVoice(voice);
    voice = kNoVoice;
    paused = false;
    startTime = 0.0f;
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioMixer* mixer = LiveMixer();
    if (!mixer) return;
    if (voice != kNoVoice) mixer->SetVoiceVolume(voice, Loudness(1.0f));
    // Recomputed from the stored scale: volume 0.5 and scale 0.5 give 0.25, or 0 when muted.
    for (const OneShot& shot : oneShots)
        if (shot.voice != kNoVoice) mixer->SetVoiceVolume(shot.voice, Loudness(shot.scale));
}

void AudioSource::SetPitch(float value) {
    pitch = std::max(value, 0.0f);
    AudioMixer* mixer = LiveMixer();
    if (!mixer) return;
    if (voice != kNoVoice) mixer->SetVoicePitch(voice, pitch);
    for (const OneShot& shot : oneShots)
        if (shot.voice != kNoVoice) mixer->SetVoicePitch(shot.voice, pitch);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (AudioMixer* mixer = LiveMixer(); mixer && voice != kNoVoice) mixer->SetVoiceLoop(voice, loop);
}

void AudioSource::Play() {
    if (!clip || !system || !IsActiveAndEnabled()) return;
    if (!LiveMixer()) ForgetVoices();  // the mixer changed: what was playing is gone
    // Must follow ForgetVoices: with the generation updated first, LiveMixer would accept ids from
    // the old mixer.
    generation = system->MixerGeneration();
    AudioMixer& mixer = system->Mixer();
    if (voice != kNoVoice) mixer.StopVoice(voice);
    voice = mixer.PlayVoice(clip, VoiceSettings{Loudness(1.0f), pitch, loop, false, startTime});
    paused = false;
    // A start time set beforehand serves one Play; the next begins at 0.
    startTime = 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !system || !IsActiveAndEnabled()) return;
    if (!LiveMixer()) ForgetVoices();
    generation = system->MixerGeneration();
    AudioMixer& mixer = system->Mixer();
    const float scale = std::max(volumeScale, 0.0f);
    const VoiceId shot = mixer.PlayVoice(oneShot, VoiceSettings{Loudness(scale), pitch, false, true, 0.0f});
    // Keep the id in a free slot, else in the oldest one (that sound plays on untracked).
    auto free = std::find_if(oneShots.begin(), oneShots.end(),
                             [&](const OneShot& s) { return s.voice == kNoVoice || !mixer.VoiceExists(s.voice); });
    // nextOneShot moves only when all eight slots are busy, cycling from 0 to 7. The replaced
    // sound no longer follows volume, pause or Stop.
    OneShot& slot = free != oneShots.end() ? *free : oneShots[nextOneShot++ % kTrackedOneShots];
    slot = {shot, scale};
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = LiveMixer()) {
        if (voice != kNoVoice) mixer->StopVoice(voice);
        for (const OneShot& shot : oneShots)
            if (shot.voice != kNoVoice) mixer->StopVoice(shot.voice);
    }
    // Runs even without a live mixer, so ids from a replaced one are dropped as well.
    ForgetVoices();
    startTime = 0.0f;
}

void AudioSource::Pause() {
    AudioMixer* mixer = LiveMixer();
    if (!mixer) return;
    paused = true;
    if (voice != kNoVoice) mixer->SetVoicePaused(voice, true);
    for (const OneShot& shot : oneShots)
        if (shot.voice != kNoVoice) mixer->SetVoicePaused(shot.voice, true);
}

void AudioSource::UnPause() {
    AudioMixer* mixer = LiveMixer();
    if (!mixer || !paused) return;
    paused = false;
    if (voice != kNoVoice) mixer->SetVoicePaused(voice, false);
    for (const OneShot& shot : oneShots)
        if (shot.voice != kNoVoice) mixer->SetVoicePaused(shot.voice, false);
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* mixer = LiveMixer();
    if (!mixer || paused) return false;
    if (voice != kNoVoice && mixer->IsVoicePlaying(voice)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [&](const OneShot& s) { return s.voice != kNoVoice && mixer->IsVoicePlaying(s.voice); });
}

float AudioSource::Time() const {
    const AudioMixer* mixer = LiveMixer();
    // A finished voice no longer exists, so the time falls back to startTime, which Play reset to
    // 0.
    if (mixer && voice != kNoVoice && mixer->VoiceExists(voice)) return mixer->VoiceTime(voice);
    return startTime;
}

void AudioSource::SetTime(float seconds) {
    const float clamped = std::max(seconds, 0.0f);
    AudioMixer* mixer = LiveMixer();
    // A paused voice still exists and is moved directly; otherwise the time waits for the next
    // Play.
    if (mixer && voice != kNoVoice && mixer->VoiceExists(voice)) mixer->SetVoiceTime(voice, clamped);
    else startTime = clamped;
}

}  // namespace Engine
