#pragma once
// The GL entry points: OpenGL ES 3.0 (WebGL2) in the browser, libepoxy's
// loader for desktop OpenGL everywhere else. Every GL source includes this
// header instead of either one.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
