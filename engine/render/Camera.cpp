/*
 * Picks the main camera and converts points between world, viewport and screen. The screen
 * versions scale pixels to or from viewport units and leave the projection to the viewport
 * versions, which use view space, where z is the distance along the forward axis. The projection
 * is worked out directly from the camera's fields rather than through ViewMatrix and
 * ProjectionMatrix, so a change to one path must be matched in the other. While enabled, the
 * camera is in the RenderScene's list that Main searches.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace Engine {

namespace {

// Keeps a projection finite for a point in the camera's own plane.
float SafeDepth(float z) {
    // The sign is kept, so a point just behind the camera stays behind it; zero counts as in
    // front.
    constexpr float kMin = 1e-6f;
    return std::abs(z) >= kMin ? z : (z < 0.0f ? -kMin : kMin);
}

}  // namespace

Camera* Camera::Main(World& world) {
    const RenderScene* scene = world.FindSystem<RenderScene>();
    if (!scene) return nullptr;
    Camera* deepest = nullptr;
    for (Camera* camera : scene->Cameras()) {
        // A tagged camera wins at once, whatever its depth.
        if (camera->GetGameObject().CompareTag(kMainCameraTag)) return camera;
        // The strict comparison leaves the earlier camera in place when depths are equal.
        if (!deepest || camera->depth > deepest->depth) deepest = camera;
    }
    return deepest;
}

float Camera::AspectOf(const Screen& screen) {
    // A screen without height counts as square, which avoids dividing by zero.
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

bool Camera::DrawsLayer(int layer) const {
    // The range test must come first, since shifting a 32-bit value by a negative count or by 32
    // or more is undefined.
    return layer >= 0 && layer < 32 && (cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The inverse of the camera's pose: move the camera to the origin first, then undo its
    // rotation. For a unit quaternion the conjugate is the inverse.
    return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    const Transform& t = GetTransform();
    const glm::vec3 v = glm::conjugate(t.Rotation()) * (world - t.Position());
    glm::vec2 ndc;
    if (orthographic) {
        ndc = glm::vec2(v.x / (orthographicSize * aspect), v.y / orthographicSize);
    } else {
        // Half the view's height at distance 1. With a 60 degree view it is about 0.577, so a
        // point 5.77 up at distance 10 has ndc.y 1, the top edge.
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        const float z = SafeDepth(v.z);
        ndc = glm::vec2(v.x / (z * tanHalf * aspect), v.y / (z * tanHalf));
    }
    // Maps -1..1 to 0..1. The z returned is the true view depth, not the SafeDepth value, so a
    // negative z marks a point behind the camera; in perspective its x and y come out mirrored.
    return glm::vec3(0.5f * (ndc + 1.0f), v.z);
}

// Undoes the mapping of WorldToViewportPoint. In perspective x and y grow with z, so at z = 0
// every viewport point falls on the camera's position; in orthographic they do not depend on z.
glm::vec3 Camera::ViewportToView(const glm::vec3& viewport, float aspect) const {
    const glm::vec2 ndc = 2.0f * glm::vec2(viewport) - 1.0f;
    if (orthographic) return glm::vec3(ndc.x * orthographicSize * aspect, ndc.y * orthographicSize, viewport.z);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    return glm::vec3(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f) * viewport.z;
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport, float aspect) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * ViewportToView(viewport, aspect);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport, float aspect) const {
    const Transform& t = GetTransform();
    // Orthographic rays all run parallel to the forward axis. A perspective ray runs from the
    // camera through the viewport point at distance 1, which is longer than 1 away from the
    // centre, hence the normalize below.
    const glm::vec3 direction =
        orthographic ? glm::vec3(0.0f, 0.0f, 1.0f) : ViewportToView(glm::vec3(viewport, 1.0f), aspect);
    return Ray{ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane), aspect),
               glm::normalize(t.Rotation() * direction)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const Screen& screen) const {
    const glm::vec3 v = WorldToViewportPoint(world, AspectOf(screen));
    return glm::vec3(v.x * static_cast<float>(screen.width), v.y * static_cast<float>(screen.height), v.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& pixel, const Screen& screen) const {
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    // Clamping the size to at least one pixel keeps the division finite on an empty screen. Only x
    // and y are scaled; z is already a distance in world units.
    return ViewportToWorldPoint(glm::vec3(glm::vec2(pixel) / glm::max(size, glm::vec2(1.0f)), pixel.z),
                                AspectOf(screen));
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel, const Screen& screen) const {
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    return ViewportPointToRay(pixel / glm::max(size, glm::vec2(1.0f)), AspectOf(screen));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, GetWorld().GetScreen());
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& pixel) const {
    return ScreenToWorldPoint(pixel, GetWorld().GetScreen());
}
Ray Camera::ScreenPointToRay(glm::vec2 pixel) const { return ScreenPointToRay(pixel, GetWorld().GetScreen()); }

void Camera::OnEnable() { RenderScene::Add(GetWorld().System<RenderScene>().cameras, *this); }
void Camera::OnDisable() { RenderScene::Remove(GetWorld().System<RenderScene>().cameras, *this); }

}  // namespace Engine
