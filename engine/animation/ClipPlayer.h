#pragma once
// Plays AnimationClips on its object and its children, like a pointing hand
// that taps on a tutorial screen. Play rewinds the named clip and starts it; a
// looping clip repeats until stopped or replaced, another one stops on its
// last frame. Runs in Update on game time, or real time with useUnscaledTime.
//
// The transform properties are written directly; alpha belongs to whatever
// draws the object, so it is handed to alphaSink (set by the UI or renderer
// that owns the picture) and kept as Alpha().
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Function.h"

namespace Engine {

class ClipPlayer : public Component {
public:
    std::string defaultClip;
    bool playAutomatically = false;  // play defaultClip each time the object is activated
    bool useUnscaledTime = false;
    Function<void(Transform& target, float alpha)> alphaSink;

    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const { return FindClip(name) >= 0; }
    // Starts the named clip from its beginning; false for an unknown name.
    bool Play(std::string_view clipName);
    // Stops where it is; the pose stays as the last frame left it.
    void Stop();
    bool IsPlaying() const { return playing >= 0; }
    bool IsPlaying(std::string_view clipName) const;
    float Time() const { return time; }
    float Alpha() const { return alpha; }

    // Advances the clip playing by `dt` seconds, as Update does.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void Update() override;

private:
    int FindClip(std::string_view name) const;
    Transform* Resolve(const std::string& path) const;
    void Apply(float at);

    std::vector<AnimationClip> clips;
    std::vector<Transform*> targets;  // per track of the clip playing
    int playing = -1;
    float time = 0.0f;
    float alpha = 1.0f;
};

}  // namespace Engine
