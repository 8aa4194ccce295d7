#pragma once
// A small keyframed animation for UI hints and props: tracks that drive the
// local position, scale or rotation (Euler degrees) of a transform, or an
// alpha value, through keys. A track names its transform by a path of child
// names below the player's object ("" for the object itself, "Hand/Finger"
// for a grandchild).
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

enum class ClipProperty { LocalPosition, LocalScale, LocalEulerAngles, Alpha };

// How values go from one key to the next.
enum class ClipEase { Linear, Smooth };

struct ClipKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};  // Alpha uses x
};

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    ClipEase ease = ClipEase::Linear;
    std::vector<ClipKey> keys;  // in time order

    // The value at `time`: the first key's before it, the last key's after.
    glm::vec3 Sample(float time) const;
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    // Seconds; 0 means "up to the last key of any track".
    float length = 0.0f;
    std::vector<ClipTrack> tracks;

    float Length() const;
};

}  // namespace Engine
