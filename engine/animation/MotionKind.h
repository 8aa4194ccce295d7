#pragma once
// The procedural motions a character can play. An Animator maps its state
// names ("Waving", "Hip Hop Dancing"...) to these.
#include <optional>
#include <string_view>

namespace Engine {

enum class MotionKind {
    Idle,      // standing, breathing
    Walk,      // legs and arms swinging
    Sit,       // on a stool: legs hanging forward, hands in front
    Eat,       // seated, right hand to the mouth and back
    Angry,     // shaking, both fists up
    Dance,     // hip-hop bounce with a twist, arms pumping
    Wave,      // seated, right arm up, waving
    WaveBoth,  // seated, both arms up, waving
    Cheer,     // jumping with both arms up
    Sad,       // head down, slumped
    Count
};

// The kind's own name ("Idle", "WaveBoth"...), as content writes it.
std::string_view MotionKindName(MotionKind kind);
std::optional<MotionKind> ParseMotionKind(std::string_view name);

}  // namespace Engine
