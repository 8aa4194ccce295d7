#pragma once
// The root of a tree of user-interface elements. A screen-space canvas covers
// the screen and scales its reference resolution to the screen's size; a
// world-space canvas is a rectangle (its RectTransform's size, in canvas
// units) placed in the 3D world by its Transform, like the displays above the
// seats. The canvas keeps its graphics in draw order (hierarchy order: later
// siblings and children are drawn over earlier ones), refreshed by every
// layout pass; that list serves raycasts and drawing alike.
//
// A canvas inside another canvas is laid out and drawn as part of the outer
// one; only root canvases have a sort order of their own.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
// ScaleWithScreenSize fits the reference resolution to the screen;
// ConstantPixelSize uses constantScaleFactor as it is.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize fits the reference resolution: blending the width
// and height ratios by matchWidthOrHeight, or Expand: the smaller ratio, so
// the whole reference rectangle fits on every screen shape and the canvas
// grows along the screen's longer side (what edge-anchored layouts want).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Among screen-space canvases, higher sort orders are drawn (and hit) on top.
    int sortOrder = 0;

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the screen's width to the reference width, 1 its height to
    // the reference height; between them the two are blended in log space.
    float matchWidthOrHeight = 0.0f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float constantScaleFactor = 1.0f;

    // The camera a world-space canvas is seen through (a camera component of
    // the rendering module); the canvas only carries it.
    Component* worldCamera = nullptr;

    // Pixels per reference unit; 1 for a world-space canvas.
    float ScaleFactor() const;
    // The screen's size in pixels.
    glm::vec2 ScreenSize() const;
    bool IsRootCanvas() const;
    RectTransform& GetRectTransform();

    // The graphics drawn on this canvas, back to front, as of the last layout.
    const std::vector<Graphic*>& Graphics() const { return graphics; }

    // Lays out the canvas's own rectangle.
    void LayOutRoot();
    // Lays out every element and collects the active graphics in draw order.
    void Rebuild();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EventSystem;
    void Collect(RectTransform& node);

    std::vector<Graphic*> graphics;
    RectTransform* rectTransform = nullptr;
    std::uint64_t registrationSerial = 0;  // breaks ties between equal sort orders
    // IsRootCanvas's answer and what it depends on: the hierarchy and which
    // canvases are active and enabled (as their versions were when asked).
    mutable bool rootAnswer = true;
    mutable std::uint64_t rootHierarchyVersion = 0;
    mutable std::uint64_t rootCanvasStates = 0;
};

}  // namespace Engine
