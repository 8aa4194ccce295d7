#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
    const glm::vec2 screen = ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blending the two ratios in log space keeps a screen twice as wide and
    // half as high at a factor of 1 when matching halfway.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::ScreenSize() const {
    const Screen& screen = GetWorld().GetScreen();
    return glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
}

namespace {
// Changes whenever a canvas anywhere becomes active and enabled or stops being
// so (its OnEnable and OnDisable), so that whether a canvas sits inside another
// need not be looked up again while neither this nor the hierarchy changed.
std::uint64_t canvasStates = 1;
}  // namespace

bool Canvas::IsRootCanvas() const {
    const std::uint64_t hierarchy = Transform::HierarchyVersion();
    if (rootHierarchyVersion == hierarchy && rootCanvasStates == canvasStates) return rootAnswer;
    rootAnswer = true;
    for (const Transform* t = GetTransform().Parent(); t && rootAnswer; t = t->Parent())
        if (const Canvas* outer = t->GetGameObject().GetComponent<Canvas>(); outer && outer->IsActiveAndEnabled())
            rootAnswer = false;
    rootHierarchyVersion = hierarchy;
    rootCanvasStates = canvasStates;
    return rootAnswer;
}

RectTransform& Canvas::GetRectTransform() {
    if (!rectTransform) {
        rectTransform = GetComponent<RectTransform>();
        if (!rectTransform) rectTransform = &GetGameObject().AddComponent<RectTransform>();
    }
    return *rectTransform;
}

void Canvas::Awake() {
    GetRectTransform();
    graphics.reserve(256);
}

void Canvas::OnEnable() {
    ++canvasStates;
    GetWorld().System<EventSystem>().RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    ++canvasStates;
    if (EventSystem* events = GetWorld().FindSystem<EventSystem>()) events->UnregisterCanvas(*this);
}

void Canvas::LayOutRoot() {
    RectTransform& root = GetRectTransform();
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        const float scale = ScaleFactor();
        root.LayOutAsScreenRoot(ScreenSize(), scale > 0.0f ? scale : 1.0f);
    } else {
        root.LayOutFree();
    }
}

void Canvas::Rebuild() {
    graphics.clear();
    LayOutRoot();
    Collect(GetRectTransform());
}

// A node is added before its children, so it gets a lower depth and is drawn beneath them. A
// disabled graphic is left out, but its children are still visited.
void Canvas::Collect(RectTransform& node) {
    if (Graphic* graphic = node.GetGraphic(); graphic && graphic->IsActiveAndEnabled()) {
        graphic->canvas = this;
        graphic->depth = static_cast<int>(graphics.size());
        graphics.push_back(graphic);
    }
    for (Transform* child : node.GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf()) continue;
        RectTransform* element = RectTransform::Of(object);
        if (!element) continue;  // not a user-interface element: nothing of it is laid out or drawn
        // Placed before the recursion, because its own children are laid out inside it.
        element->LayOutIn(node);
        Collect(*element);
    }
}

}  // namespace Engine
