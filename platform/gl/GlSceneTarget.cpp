/*
 * Holds an offscreen colour and depth texture pair for the scene, plus a second pair of the same
 * size for the still layer, and stretches the first pair's colour over the window. Bind comes
 * first: it builds the stretch program, makes the target and sets the size that BindStill,
 * CopyFromStill and Present rely on. BindStill makes its pair on first use, and a change of size
 * frees both, so the still layer must then be drawn again. Present finishes a frame by drawing one
 * textured rectangle for each region into framebuffer 0.
 */
#include "platform/gl/GlSceneTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/gl/GlShaderSources.h"

namespace Engine {

GlSceneTarget::~GlSceneTarget() {
    Release();
    if (stretchVertices) glDeleteVertexArrays(1, &stretchVertices);
    if (stretchCorners) glDeleteBuffers(1, &stretchCorners);
}

// Works on a half-built layer too, since only names that were made are deleted. The reset is what
// lets Bind and BindStill see the layer as absent and create it again.
void GlSceneTarget::Release(Layer& layer) {
    if (layer.framebuffer) glDeleteFramebuffers(1, &layer.framebuffer);
    if (layer.color) glDeleteTextures(1, &layer.color);
    if (layer.depth) glDeleteTextures(1, &layer.depth);
    layer = Layer{};
}

// Both layers share one width and height, so they go together. A failed still layer gets another
// try at the next size, and `nearest` returns to false because Create gives new textures linear
// filtering. `failed` and the stretch program are kept.
void GlSceneTarget::Release() {
    Release(target);
    Release(still);
    stillFailed = false;
    width = height = 0;
    nearest = false;
}

int GlSceneTarget::ScaledSize(int screenSize, float scale) {
    // Rounds to the nearest pixel and never gives an empty texture: 1081 at 0.5 is 540.5 and
    // becomes 541, while 1 at 0.25 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(screenSize) * scale)));
}

// Expects an empty layer, as existing names would be overwritten and leaked. Leaves the new
// framebuffer bound; on false the partly made objects are still in `layer` for the caller to
// release.
bool GlSceneTarget::Create(Layer& layer, int targetWidth, int targetHeight) {
    glGenTextures(1, &layer.color);
    glBindTexture(GL_TEXTURE_2D, layer.color);
    // Desktop GL stores the colour in the window's own byte order, which a
    // software rasteriser stretches with its fast path for plain copies.
    if (dialect == GlDialect::Desktop330)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, targetWidth, targetHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, targetWidth, targetHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter reads mipmaps, and with just level 0 present the texture would
    // be incomplete. Clamping keeps linear filtering from blending in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The depth is a texture too, so that it can be cleared like the colour.
    glGenTextures(1, &layer.depth);
    glBindTexture(GL_TEXTURE_2D, layer.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, targetWidth, targetHeight, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.depth, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlSceneTarget::Stretcher() {
    if (stretch.Built()) return true;
    // A failed build is remembered, so it is neither compiled nor reported again on later frames.
    if (stretchFailed) return false;
    std::string error;
    if (!stretch.Build(dialect, "", GlShaderSources::kStretchVertex, GlShaderSources::kStretchFragment, error)) {
        std::fprintf(stderr, "renderer: the scene's stretch: %s\n", error.c_str());
        stretchFailed = true;
        return false;
    }
    stretch.Use();
    glUniform1i(stretch.Uniform("uScene"), 0);
    glGenVertexArrays(1, &stretchVertices);
    glGenBuffers(1, &stretchCorners);
    glBindVertexArray(stretchVertices);
    glBindBuffer(GL_ARRAY_BUFFER, stretchCorners);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this call, so Present can refill that buffer
    // without describing its layout again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
    return true;
}

bool GlSceneTarget::Bind(int targetWidth, int targetHeight) {
    // Failure is permanent for this object: later calls return at once, and the caller has to draw
    // without the target.
    if (failed) return false;
    if (!Stretcher()) {
        failed = true;
        return false;
    }
    if (!target.framebuffer || width != targetWidth || height != targetHeight) {
        Release();
        if (!Create(target, targetWidth, targetHeight)) {
            std::fprintf(stderr, "renderer: no offscreen scene buffer; drawing the scene at full size\n");
            Release();
            failed = true;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        width = targetWidth;
        height = targetHeight;
        clearsTextures = dialect == GlDialect::Desktop330 && GlHasExtension("GL_ARB_clear_texture");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, width, height);
    return true;
}

bool GlSceneTarget::BindStill() {
    // Needs a target from Bind, whose size it takes. If creation fails, the target is bound again
    // so that drawing can go on there.
    if (!target.framebuffer || stillFailed) return false;
    if (!still.framebuffer && !Create(still, width, height)) {
        std::fprintf(stderr, "renderer: no buffer for the scene's still layer; drawing it whole where it changes\n");
        Release(still);
        stillFailed = true;
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, still.framebuffer);
    glViewport(0, 0, width, height);
    return true;
}

void GlSceneTarget::CopyFromStill(int x, int y, int copyWidth, int copyHeight) {
    // Same size and formats: the driver copies the texels as they are.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    // GL accepts a blit that includes depth with nearest filtering only. An enabled scissor test
    // still clips what is written.
    glBlitFramebuffer(x, y, x + copyWidth, y + copyHeight, x, y, x + copyWidth, y + copyHeight,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
}

// Clears the textures directly, whatever framebuffer is bound and regardless of the scissor. False
// means nothing was cleared and the caller must do it another way.
bool GlSceneTarget::Clear(int x, int y, int clearWidth, int clearHeight, const float colour[4]) {
    if (!clearsTextures || !target.framebuffer) return false;
    const float far = 1.0f;
    glClearTexSubImage(target.color, 0, x, y, 0, clearWidth, clearHeight, 1, GL_RGBA, GL_FLOAT, colour);
    glClearTexSubImage(target.depth, 0, x, y, 0, clearWidth, clearHeight, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &far);
    return true;
}

void GlSceneTarget::Present(int screenWidth, int screenHeight) {
    Present(screenWidth, screenHeight, {PixelRect{0, 0, screenWidth, screenHeight}});
}

void GlSceneTarget::Present(int screenWidth, int screenHeight, const std::vector<PixelRect>& regions) {
    corners.clear();
    // Room for as many rectangles as the caller's list has room for: a frame
    // with more changed regions than any before it allocates nothing.
    corners.reserve(6 * regions.capacity());
    const glm::vec2 size(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    for (const PixelRect& r : regions) {
        // Window pixels become fractions of the window: in a 200 by 100 window, the rectangle from
        // (50, 0) to (100, 50) gives a = (0.25, 0) and b = (0.5, 0.5). Its two triangles share the
        // other diagonal.
        const glm::vec2 a = glm::vec2(r.x0, r.y0) / size, b = glm::vec2(r.x1, r.y1) / size;
        corners.insert(corners.end(), {a, {b.x, a.y}, {a.x, b.y}, {a.x, b.y}, {b.x, a.y}, b});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A scissor left over from drawing a region would cut off the others. None of these states is
    // restored, so later passes must set what they need.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    stretch.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.color);
    // Enlarged by a whole number of times each way, every texel becomes a
    // square of window pixels: crisp, and cheaper than filtering. Any other
    // enlargement is filtered, so that its texels do not come out uneven.
    const bool whole = width > 0 && height > 0 && screenWidth % width == 0 && screenHeight % height == 0 &&
                       screenWidth / width == screenHeight / height;
    // The filter belongs to the texture, so it is set just when the choice changes. A 640 by 360
    // target in a 1280 by 720 window doubles exactly and uses nearest; 1281 wide leaves a
    // remainder and uses linear.
    if (whole != nearest) {
        nearest = whole;
        const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    // With no regions nothing is drawn, but the window's framebuffer and viewport are already set
    // for whatever follows.
    if (corners.empty()) return;
    glBindVertexArray(stretchVertices);
    glBindBuffer(GL_ARRAY_BUFFER, stretchCorners);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)), corners.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
    glBindVertexArray(0);
}

}  // namespace Engine
