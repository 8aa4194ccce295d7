#pragma once
// Base of everything drawn on a canvas: a colour, and whether the element
// catches the pointer. A graphic catches the pointer over its whole rectangle
// even when fully transparent; turn raycastTarget off to let touches through.
//
// What a renderer draws is DrawColor(): the colour times the tint a
// selectable (a button, say) puts on its target graphic, with the alpha a
// toggle fades its mark with.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }

    // Set by the selectable whose target this graphic is.
    const glm::vec4& Tint() const { return tint; }
    void SetTint(const glm::vec4& value) { tint = value; }
    // Set by a toggle on its mark: 1 shown, 0 hidden.
    float RendererAlpha() const { return rendererAlpha; }
    void SetRendererAlpha(float value) { rendererAlpha = value; }

    glm::vec4 DrawColor() const {
        glm::vec4 c = color * tint;
        c.a *= rendererAlpha;
        return c;
    }

    RectTransform& GetRectTransform();
    // The root canvas that drew this graphic in the last layout, and its place
    // in that canvas's draw order.
    Canvas* GetCanvas() const { return canvas; }
    int Depth() const { return depth; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Canvas;

    glm::vec4 tint{1.0f};
    float rendererAlpha = 1.0f;
    RectTransform* rectTransform = nullptr;
    Canvas* canvas = nullptr;
    int depth = -1;
};

}  // namespace Engine
