/*
 * Plays one keyframed clip at a time on the transforms below its own object. Play looks the clip
 * up by name, resolves every track's path once into `targets`, and shows the first frame; Update
 * then feeds Advance, which moves the clock and has Apply sample the tracks. `targets` runs
 * parallel to the tracks of the clip that `playing` indexes, and -1 there means nothing plays.
 */
#include "engine/animation/ClipPlayer.h"

#include <cmath>

#include "engine/core/World.h"

namespace Engine {

void ClipPlayer::AddClip(AnimationClip clip) {
    // Reserves for the clip with the most tracks, so that Play can refill the list without growing
    // it.
    if (targets.capacity() < clip.tracks.size()) targets.reserve(clip.tracks.size());
    clips.push_back(std::move(clip));
}

int ClipPlayer::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

bool ClipPlayer::IsPlaying(std::string_view clipName) const {
    return playing >= 0 && clips[static_cast<std::size_t>(playing)].name == clipName;
}

Transform* ClipPlayer::Resolve(const std::string& path) const {
    Transform* at = &GetTransform();
    std::size_t start = 0;
    while (at && start < path.size()) {
        // Without a further slash, find gives npos and min turns that into the end of the path.
        // "Hand/Finger" yields "Hand" from 0 to 4, then "Finger" from 5 to 11. An empty path skips
        // the loop and stays at the player's own transform.
        const std::size_t end = std::min(path.find('/', start), path.size());
        at = at->Find(path.substr(start, end - start));
        start = end + 1;
    }
    return at;
}

bool ClipPlayer::Play(std::string_view clipName) {
    const int clip = FindClip(clipName);
    if (clip < 0) return false;
    playing = clip;
    // Playing the clip that is already playing restarts it from the beginning.
    time = 0.0f;
    targets.clear();
    for (const auto& track : clips[static_cast<std::size_t>(clip)].tracks) targets.push_back(Resolve(track.path));
    Apply(0.0f);
    return true;
}

// The transforms keep the values last applied; nothing is put back.
void ClipPlayer::Stop() { playing = -1; }

void ClipPlayer::OnEnable() {
    if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void ClipPlayer::Update() {
    const GameTime& clock = GetWorld().GetTime();
    Advance(useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void ClipPlayer::Advance(float dt) {
    if (playing < 0) return;
    const AnimationClip& clip = clips[static_cast<std::size_t>(playing)];
    const float length = clip.Length();
    time += dt;
    if (time < length) {
        Apply(time);
    } else if (clip.loop && length > 0.0f) {
        // Keeps the overshoot so that the loop holds its rhythm: 2.25 s into a 1 s clip goes on at
        // 0.25. The length check above keeps a zero out of fmod.
        time = std::fmod(time, length);
        Apply(time);
    } else {
        // Lands exactly on the end even when the frame overshot it. Apply reads `playing`, so it
        // must run before the reset. A looping clip of zero length also ends here.
        Apply(length);
        playing = -1;
    }
}

void ClipPlayer::Apply(float at) {
    const AnimationClip& clip = clips[static_cast<std::size_t>(playing)];
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        Transform* target = targets[i];
        // A track whose path led to no transform is skipped, and the others still play.
        if (!target) continue;
        const ClipTrack& track = clip.tracks[i];
        const glm::vec3 value = track.Sample(at);
        switch (track.property) {
            case ClipProperty::LocalPosition: target->SetLocalPosition(value); break;
            case ClipProperty::LocalScale: target->SetLocalScale(value); break;
            case ClipProperty::LocalEulerAngles: target->SetLocalEulerAngles(value); break;
            case ClipProperty::Alpha:
                // With several alpha tracks `alpha` keeps the last one's value, while the sink
                // receives each value with its own target.
                alpha = value.x;
                if (alphaSink) alphaSink(*target, alpha);
                break;
        }
    }
}

}  // namespace Engine
