#include "platform/gl/GlSceneTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

GlSceneTarget::~GlSceneTarget() { Release(); }

void GlSceneTarget::Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    width = height = 0;
}

int GlSceneTarget::ScaledSize(int screenSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(screenSize) * scale)));
}

bool GlSceneTarget::Create(int targetWidth, int targetHeight) {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, targetWidth, targetHeight);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, targetWidth, targetHeight);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    width = targetWidth;
    height = targetHeight;
    return true;
}

bool GlSceneTarget::Bind(int targetWidth, int targetHeight) {
    if (failed) return false;
    if (!framebuffer || width != targetWidth || height != targetHeight) {
        Release();
        if (!Create(targetWidth, targetHeight)) {
            std::fprintf(stderr, "renderer: no offscreen scene buffer; drawing the scene at full size\n");
            Release();
            failed = true;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    return true;
}

void GlSceneTarget::Present(int screenWidth, int screenHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
}

}  // namespace Engine
