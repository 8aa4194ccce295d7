/*
 * Compiles a vertex and a fragment shader and links them into one program. The text of a stage is
 * put together as header, defines and body, in that order, because GLSL wants the version
 * directive first. Build replaces the held program after the new one has linked, so a failed build
 * leaves the earlier one usable.
 */
#include "platform/gl/GlProgram.h"

#include <vector>

namespace Engine {

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

std::string_view GlProgram::Header(GlDialect dialect) {
    if (dialect == GlDialect::Es300)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision mediump sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

GLuint GlProgram::Compile(GLenum stage, GlDialect dialect, std::string_view defines, std::string_view body,
                          std::string& error) {
    const std::string_view header = Header(dialect);
    // The pieces are passed with explicit lengths, since a string view need not end in a zero
    // byte.
    const GLchar* parts[3] = {header.data(), defines.data(), body.data()};
    const GLint lengths[3] = {static_cast<GLint>(header.size()), static_cast<GLint>(defines.size()),
                              static_cast<GLint>(body.size())};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. At least one zeroed character is kept, so an
    // absent log reads as an empty string.
    std::vector<GLchar> log(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
}

bool GlProgram::Build(GlDialect dialect, std::string_view defines, std::string_view vertexBody,
                      std::string_view fragmentBody, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, dialect, defines, vertexBody, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, dialect, defines, fragmentBody, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // An attached shader is only marked for deletion here and goes away with the program, so
    // neither outcome of the link has to free it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(linked, GL_INFO_LOG_LENGTH, &length);
        std::vector<GLchar> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(linked, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(linked);
        return false;
    }
    if (program) glDeleteProgram(program);
    program = linked;
    return true;
}

}  // namespace Engine
