#pragma once
// The GL entry points: OpenGL ES 3.0 (WebGL2) in the browser, libepoxy's
// loader for desktop OpenGL everywhere else. Every GL source includes this
// header instead of either one.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

// Desktop-only pieces that the renderer uses only in its desktop dialect:
// named here so that one source serves both, never reached in a browser.
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
inline void glClearTexSubImage(GLuint, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum,
                               const void*) {}
inline bool GlHasExtension(const char*) { return false; }
#else
#include <epoxy/gl.h>

inline bool GlHasExtension(const char* name) { return epoxy_has_gl_extension(name); }
#endif
