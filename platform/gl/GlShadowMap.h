#pragma once
// The main light's shadow map: a depth texture drawn from the light with an
// orthographic projection that covers the main camera's view out to a
// distance, snapped to whole texels so shadows do not crawl as the camera
// moves. Sampled with hardware depth comparison (bilinear PCF).
#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Camera;

class GlShadowMap {
public:
    explicit GlShadowMap(int size = 1024) : size(size) {}
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;
    ~GlShadowMap();

    // The light's view and projection for a camera's view up to `distance`.
    glm::mat4 Fit(const Camera& camera, float aspect, const glm::vec3& lightDirection, float distance);
    // Map texels per world unit, as of the last fit.
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Binds the map's framebuffer, sets the viewport and clears the depth.
    void Begin();
    GLuint Texture() const { return texture; }
    int Size() const { return size; }

private:
    void Create();

    int size;
    float pixelsPerUnit = 0.0f;
    GLuint texture = 0;
    GLuint framebuffer = 0;
};

}  // namespace Engine
