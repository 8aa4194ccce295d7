/*
 * Works out which part of the mask's screen rectangle is filled, then enables each child graphic
 * whose centre lies inside it. This is recomputed on every call, so children follow the fill both
 * ways.
 */
#include "UI/FillReveal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tovara {

namespace {

// The part of the rectangle the fill covers, in the same pixels.
Engine::Rect FilledPart(const Engine::Image& image, Engine::Rect whole) {
    if (image.type != Engine::ImageType::Filled) return whole;
    const float amount = image.FillAmount();
    switch (image.fillMethod) {
        case Engine::FillMethod::Vertical:
            // The shift needs the full height, so it comes before the shrink: from 100 with height
            // 200 and a fill of 0.25, a top origin gives 250 to 300. Any other origin keeps min
            // and gives 100 to 150.
            if (image.fillOrigin == static_cast<int>(Engine::OriginVertical::Top))
                whole.min.y += whole.size.y * (1.0f - amount);
            whole.size.y *= amount;
            return whole;
        case Engine::FillMethod::Horizontal:
            if (image.fillOrigin == static_cast<int>(Engine::OriginHorizontal::Right))
                whole.min.x += whole.size.x * (1.0f - amount);
            whole.size.x *= amount;
            return whole;
        default:
            return whole;
    }
}

bool Covers(const Engine::Rect& part, glm::vec2 point) {
    // Edges count as inside.
    return point.x >= part.min.x && point.x <= part.Max().x && point.y >= part.min.y && point.y <= part.Max().y;
}

}  // namespace

void FillReveal::Awake() { mask = GetComponent<Engine::Image>(); }

void FillReveal::Reveal() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!mask || !rect) return;
    const Engine::Rect part = FilledPart(*mask, rect->ScreenRect());
    // Because edges count, a part of zero size could still cover a centre lying on it; an empty
    // fill therefore hides every child graphic, radial fills included.
    const bool empty = mask->type == Engine::ImageType::Filled && mask->FillAmount() <= 0.0f;
    Engine::Transform& self = GetTransform();
    for (int i = 0; i < self.ChildCount(); ++i) {
        Engine::GameObject& child = self.GetChild(i)->GetGameObject();
        auto* graphic = child.GetComponent<Engine::Graphic>();
        auto* childRect = child.GetComponent<Engine::RectTransform>();
        if (!graphic || !childRect) continue;
        // Only the graphic is switched; the child's object stays active.
        graphic->SetEnabled(!empty && Covers(part, childRect->ScreenCenter()));
    }
}

}  // namespace Tovara
