/*
 * Computes each element's rectangle and world matrix from its anchors, pivot and size delta within
 * the parent's rectangle, and maps screen points into it. A parent must be laid out before its
 * children: LayOutIn reads the parent's results and passes its own to Publish, whose version
 * number tells the next level down whether anything changed. An element's offset lives both in
 * anchoredPosition and in the Transform's local position; writtenPosition remembers what layout
 * last wrote there, so a later move can be noticed.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <typeinfo>

#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

// Translation * rotation * scale, built directly.
glm::mat4 LocalMatrix(const Transform& t) {
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    glm::mat4 m = t.LocalRotation() == identity ? glm::mat4(1.0f) : glm::mat4_cast(t.LocalRotation());
    // Scaling the rotation's columns applies the scale before the rotation, as the full matrix
    // product would.
    m[0] *= t.LocalScale().x;
    m[1] *= t.LocalScale().y;
    m[2] *= t.LocalScale().z;
    m[3] = glm::vec4(t.LocalPosition(), 1.0f);
    return m;
}

glm::vec2 LocalXY(const Transform& t) { return glm::vec2(t.LocalPosition().x, t.LocalPosition().y); }

template <class T>
bool SameBits(const T& a, const T& b) {
    // Comparing bits lets a NaN equal itself, so it cannot force a new layout on every pass; 0 and
    // -0 differ, which costs only a repeated layout.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Versions come from one counter, so an element never sees a parent version
// that another element (or the parent before a re-layout) has had.
std::uint64_t layoutVersions = 0;

}  // namespace

RectTransform* RectTransform::Of(const GameObject& object) {
    // An exact type match avoids a full dynamic cast per element per layout.
    for (const auto& component : object.Components())
        if (const Component& c = *component; typeid(c) == typeid(RectTransform)) return static_cast<RectTransform*>(component.get());
    return object.GetComponent<RectTransform>();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    // A Transform moved since the last layout carries the newer position.
    if (laidOut) {
        const glm::vec2 current = LocalXY(GetTransform());
        // With the anchor reference at x = 100 and 110 written, a Transform since moved to 130
        // gives an anchored x of 30.
        if (current != writtenPosition) return current - anchorReference;
    }
    return anchoredPosition;
}

// Before a layout there is no anchor reference, so the value waits for LayOutIn. Afterwards
// writtenPosition changes together with the Transform, or the next layout would take this for an
// outside move.
void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    anchoredPosition = value;
    if (!laidOut) return;
    writtenPosition = anchorReference + value;
    Transform& t = GetTransform();
    t.SetLocalPosition(glm::vec3(writtenPosition, t.LocalPosition().z));
}

RectTransform::LayoutInputs RectTransform::CurrentInputs(const RectTransform& parent) const {
    static_assert(sizeof(LayoutInputs) == 11 * sizeof(float) * 2, "compared bit for bit: no padding");
    const Transform& t = GetTransform();
    return LayoutInputs{anchorMin,          anchorMax,          pivot,           sizeDelta,
                        anchoredPosition,   t.LocalPosition(), t.LocalRotation(), t.LocalScale(),
                        parent.layoutVersion};
}

void RectTransform::Publish(const Rect& newRect, const glm::mat4& newMatrix) {
    ++layoutCount;
    // Equal results keep the old version, so children comparing their inputs can skip their own
    // layout. Version 0 means nothing has been published yet.
    if (layoutVersion != 0 && SameBits(rect, newRect) && SameBits(localToWorld, newMatrix)) return;
    rect = newRect;
    localToWorld = newMatrix;
    layoutVersion = ++layoutVersions;
}

void RectTransform::LayOutIn(const RectTransform& parent) {
    // Unchanged inputs give the same results: nothing to do, not even the
    // write of the same local position.
    if (laidOut && &parent == laidOutParent && SameBits(lastInputs, CurrentInputs(parent))) return;

    Transform& t = GetTransform();
    const Rect& area = parent.rect;
    // Along one axis, a parent from -50 to 50 with anchors 0 and 1 gives low -50 and high 50; a
    // sizeDelta of -20 then makes the size 80.
    const glm::vec2 low = area.min + anchorMin * area.size;
    const glm::vec2 high = area.min + anchorMax * area.size;
    const glm::vec2 size = high - low + sizeDelta;
    const glm::vec2 reference = low + (high - low) * pivot;

    const glm::vec2 current = LocalXY(t);
    // The Transform was moved from outside, so the offset is recovered from it: against the old
    // reference under the same parent, against the new one after a change of parent.
    if (laidOut && current != writtenPosition)
        anchoredPosition = current - (&parent == laidOutParent ? anchorReference : reference);

    anchorReference = reference;
    writtenPosition = reference + anchoredPosition;
    t.SetLocalPosition(glm::vec3(writtenPosition, t.LocalPosition().z));
    laidOutParent = &parent;
    laidOut = true;

    Publish(Rect{-pivot * size, size}, parent.localToWorld * LocalMatrix(t));
    // Taken after the writes above; an earlier snapshot would hold the old position and make the
    // next pass lay out again.
    lastInputs = CurrentInputs(parent);
}

void RectTransform::LayOutAsScreenRoot(glm::vec2 screenSize, float scaleFactor) {
    Transform& t = GetTransform();
    t.SetPosition(glm::vec3(screenSize * 0.5f, 0.0f));
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale keeps the canvas at scaleFactor pixels per unit under a
    // scaled parent; the lower bound avoids dividing by zero.
    t.SetLocalScale(glm::vec3(scaleFactor) / glm::max(glm::abs(parentScale), glm::vec3(1e-8f)));

    const glm::vec2 size = screenSize / scaleFactor;
    anchorMin = anchorMax = glm::vec2(0.0f);
    pivot = glm::vec2(0.5f);
    sizeDelta = size;
    anchoredPosition = size * 0.5f;
    laidOut = false;
    laidOutParent = nullptr;
    Publish(Rect{-size * 0.5f, size}, t.LocalToWorld());
}

void RectTransform::LayOutFree() {
    laidOut = false;
    laidOutParent = nullptr;
    // Without a parent rectangle the anchors have no effect: sizeDelta is the whole size, and the
    // Transform's position stays as it is.
    Publish(Rect{-pivot * sizeDelta, sizeDelta}, GetTransform().LocalToWorld());
}

// Climbs to a root canvas or an element without a parent rectangle, then lays out downwards as the
// calls return. Siblings are not touched.
void RectTransform::ForceUpdate() {
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        canvas->LayOutRoot();
        return;
    }
    Transform* parentTransform = GetTransform().Parent();
    RectTransform* parent = parentTransform ? Of(parentTransform->GetGameObject()) : nullptr;
    if (!parent) {
        LayOutFree();
        return;
    }
    parent->ForceUpdate();
    LayOutIn(*parent);
}

void RectTransform::GetLaidOutWorldCorners(std::array<glm::vec3, 4>& corners) const {
    const glm::vec2 lo = rect.min;
    const glm::vec2 hi = rect.Max();
    const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i)
        corners[static_cast<std::size_t>(i)] = glm::vec3(localToWorld * glm::vec4(local[i], 0.0f, 1.0f));
}

Rect RectTransform::LaidOutScreenRect() const {
    std::array<glm::vec3, 4> corners;
    GetLaidOutWorldCorners(corners);
    // The result is the box around all four corners, so a 100 by 100 square turned by 45 degrees
    // gives about 141 by 141.
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect{lo, hi - lo};
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    // The element's plane seen straight down the screen's z axis.
    const glm::vec2 axisX(localToWorld[0][0], localToWorld[0][1]);
    const glm::vec2 axisY(localToWorld[1][0], localToWorld[1][1]);
    const glm::vec2 origin(localToWorld[3][0], localToWorld[3][1]);
    // Inverts the 2D part of the matrix. At scale 2, a point 20 pixels right of the origin has d.x
    // = 20 and det = 4, giving local x = 20 * 2 / 4 = 10. A determinant near zero means the
    // element is flattened or edge-on, and local stays unwritten.
    const float det = axisX.x * axisY.y - axisY.x * axisX.y;
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 d = screenPoint - origin;
    local = glm::vec2((d.x * axisY.y - axisY.x * d.y) / det, (axisX.x * d.y - d.x * axisX.y) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    // Tests against the last layout, so callers must lay out first, as RaycastAll does.
    return ScreenPointToLocal(screenPoint, local) && rect.Contains(local);
}

Rect RectTransform::ScreenRect() {
    ForceUpdate();
    return LaidOutScreenRect();
}

glm::vec2 RectTransform::ScreenCenter() {
    ForceUpdate();
    // The rectangle's centre is used because the matrix origin is the pivot, which may lie
    // elsewhere.
    return glm::vec2(localToWorld * glm::vec4(rect.Center(), 0.0f, 1.0f));
}

void RectTransform::GetWorldCorners(std::array<glm::vec3, 4>& corners) {
    ForceUpdate();
    GetLaidOutWorldCorners(corners);
}

}  // namespace Engine
