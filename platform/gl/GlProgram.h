#pragma once
// One linked shader program. Sources are written once for both OpenGL 3.3
// core and OpenGL ES 3.0: the first line, chosen here, selects the dialect
// (and the default precision ES needs); `defines` follow it, so one source
// gives several variants (a software rasteriser runs every branch of a
// shader for every pixel, so features are compiled in or out, not branched).
#include "platform/gl/GlApi.h"
#include <string>
#include <string_view>

namespace Engine {

enum class GlDialect { Desktop330, Es300 };

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // The line (or lines) that start every shader of the dialect.
    static std::string_view Header(GlDialect dialect);

    // Compiles and links; on failure returns false and the driver's message.
    bool Build(GlDialect dialect, std::string_view defines, std::string_view vertexBody,
               std::string_view fragmentBody, std::string& error);

    bool Built() const { return program != 0; }
    GLuint Id() const { return program; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program, name); }
    void Use() const { glUseProgram(program); }

private:
    static GLuint Compile(GLenum stage, GlDialect dialect, std::string_view defines, std::string_view body,
                          std::string& error);

    GLuint program = 0;
};

}  // namespace Engine
