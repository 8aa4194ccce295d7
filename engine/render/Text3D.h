#pragma once
// Text standing in the world (floating "+$" amounts, warnings). It is laid out
// in its object's local XY plane and reads correctly when seen looking along
// the object's forward axis. The drawing backend supplies the glyphs.
#include <glm/vec4.hpp>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/render/TextAlignment.h"

namespace Engine {

class Text3D : public Component {
public:
    Text3D() { text.reserve(kReservedLength); }
    explicit Text3D(std::string value) : text(std::move(value)) { text.reserve(kReservedLength); }

    std::string text;
    float fontSize = 1.0f;  // height of a line, world units (before the transform's scale)
    glm::vec4 color{1.0f};
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    std::string font;  // empty: the backend's default face

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Room for the game's short texts, so setting one does not allocate.
    static constexpr std::size_t kReservedLength = 32;
};

}  // namespace Engine
