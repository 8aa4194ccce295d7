/*
 * Works out a track's value between its keys and how long a clip lasts.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Engine {

glm::vec3 ClipTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time lies strictly between the first and last key here, so next has a key before it.
    // With keys at 0 and 2, time 0.5 gives f = 0.25, or 0.156 when smoothed.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    const float span = b.time - a.time;
    float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    if (ease == ClipEase::Smooth) f = f * f * (3.0f - 2.0f * f);
    return a.value + (b.value - a.value) * f;
}

float AnimationClip::Length() const {
    if (length > 0.0f) return length;
    float last = 0.0f;
    for (const auto& track : tracks)
        if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
    return last;
}

}  // namespace Engine
