#include "platform/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/render/Camera.h"

namespace Engine {

GlShadowMap::~GlShadowMap() {
    for (Layer* layer : {&map, &still}) {
        if (layer->framebuffer) glDeleteFramebuffers(1, &layer->framebuffer);
        if (layer->texture) glDeleteTextures(1, &layer->texture);
    }
}

void GlShadowMap::Create(Layer& layer) const {
    glGenTextures(1, &layer.texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    // 16 bits are plenty for the light's short range, and half the memory of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void GlShadowMap::Bind(Layer& layer) {
    if (!layer.framebuffer) Create(layer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glViewport(0, 0, size, size);
}

void GlShadowMap::Begin() {
    Bind(map);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::BeginStill() {
    Bind(still);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::BeginFromStill(int x0, int y0, int x1, int y1) {
    Bind(map);
    // Same size and format: the driver copies the depth as it is.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still.framebuffer);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
}

glm::mat4 GlShadowMap::Fit(const Camera& camera, float aspect, const glm::vec3& lightDirection, float distance) {
    // A sphere around the visible slice of the view: its size does not change
    // as the camera turns, so neither does the size of a texel.
    const float nearZ = camera.nearClipPlane;
    const float farZ = std::max(nearZ + 0.01f, std::min(camera.farClipPlane, distance));
    glm::vec3 corners[8];
    int n = 0;
    for (float z : {nearZ, farZ})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f}) corners[n++] = camera.ViewportToWorldPoint(glm::vec3(x, y, z), aspect);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius * 16.0f) / 16.0f;
    pixelsPerUnit = static_cast<float>(size) / (2.0f * radius);

    const glm::vec3 dir = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Casters up to this far beyond the sphere, towards the light, still cast.
    const float reach = radius + 30.0f;
    glm::mat4 view = glm::lookAtLH(centre - dir * reach, centre, up);

    // Whole-texel steps of the sphere's centre in the light's view.
    const float texel = 2.0f * radius / static_cast<float>(size);
    const glm::vec4 origin = view * glm::vec4(centre, 1.0f);
    const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * view;

    const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, reach + radius);
    return projection * view;
}

}  // namespace Engine
