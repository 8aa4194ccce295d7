#pragma once
// A soft drop shadow under a screen text, so that white titles and banners
// read over the bright restaurant. It sits on its own object, a sibling
// placed just before the text it shadows (so it is drawn first), and copies
// that text every frame after the tweens have run: the words, the font, the
// size and alignment, the place (moved by `offset`), the scale, and the
// opacity, so a banner that fades and grows takes its shadow with it.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace Tovara {

class TextShadow : public Engine::Component {
public:
    // Authored.
    Engine::Text* source = nullptr;        // the text this one lies under
    glm::vec2 offset{0.0f, -8.0f};         // from the text's place, in reference units
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.5f};  // the shadow under a fully opaque text

    // Copies the source now (also called every frame).
    void Follow();

protected:
    void Awake() override;
    void LateUpdate() override { Follow(); }

private:
    Engine::Text* shadow = nullptr;
    Engine::RectTransform* rect = nullptr;
};

}  // namespace Tovara
