#pragma once
// The main light's shadow map: a depth texture drawn from the light with an
// orthographic projection that covers the main camera's view out to a
// distance, snapped to whole texels so shadows do not crawl as the camera
// moves. Sampled with hardware depth comparison (bilinear PCF). A second
// layer can hold what stands still, drawn once and copied under each frame's
// moving casters.
#include "platform/gl/GlApi.h"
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
    // The same for the still layer.
    void BeginStill();
    // Binds the map's framebuffer with the still layer's depth copied into
    // texels [x0, x1) x [y0, y1); the rest is left as it is.
    void BeginFromStill(int x0, int y0, int x1, int y1);
    GLuint Texture() const { return map.texture; }
    // The still layer alone, for drawing what only still casters shade.
    GLuint StillTexture() const { return still.texture; }
    int Size() const { return size; }

private:
    struct Layer {
        GLuint texture = 0;
        GLuint framebuffer = 0;
    };
    void Create(Layer& layer) const;
    void Bind(Layer& layer);

    int size;
    float pixelsPerUnit = 0.0f;
    Layer map, still;
};

}  // namespace Engine
