#pragma once
// A view into the world. The camera looks along its transform's forward axis
// (+Z) with +Y up, perspective or orthographic. Screen points are in pixels
// with the origin at the bottom left, as input reports them; their z is the
// distance in front of the camera along its forward axis, in world units.
// Viewport points are the same with x and y from 0 to 1.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/render/Ray.h"

namespace Engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the view's height, world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.0f;                       // draw order: higher draws later, over lower
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: layer n is drawn

    // The active, enabled camera tagged "MainCamera" that was enabled first;
    // without one, the enabled camera of highest depth; null if none is enabled.
    static Camera* Main(World& world);

    static float AspectOf(const Screen& screen);
    bool DrawsLayer(int layer) const;

    // World to view space (ignores the transform's scale).
    glm::mat4 ViewMatrix() const;
    // View to clip space, OpenGL depth range (-1..1), for width / height `aspect`.
    glm::mat4 ProjectionMatrix(float aspect) const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport, float aspect) const;
    // Starts on the near plane and points away from the camera.
    Ray ViewportPointToRay(glm::vec2 viewport, float aspect) const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const Screen& screen) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& pixel, const Screen& screen) const;
    Ray ScreenPointToRay(glm::vec2 pixel, const Screen& screen) const;
    // The same, on the World's screen.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& pixel) const;
    Ray ScreenPointToRay(glm::vec2 pixel) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // View-space point of viewport (x, y) at distance z.
    glm::vec3 ViewportToView(const glm::vec3& viewport, float aspect) const;
};

}  // namespace Engine
