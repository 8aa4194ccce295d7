#pragma once
// Surface textures made in code, by the names materials give them: "belt"
// (the conveyor's ribbed rubber, ribs across v so an offset along v scrolls
// it), "checker", "tiles", "wood", "stripes", "grid". Each is made on first
// use; an unknown name (or none) draws with plain white, i.e. the colour.
#include "platform/gl/GlApi.h"
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class GlTextureLibrary {
public:
    static constexpr int kSize = 64;

    explicit GlTextureLibrary(bool cheapFiltering = false) : cheap(cheapFiltering) {}
    GlTextureLibrary(const GlTextureLibrary&) = delete;
    GlTextureLibrary& operator=(const GlTextureLibrary&) = delete;
    ~GlTextureLibrary();

    GLuint Get(std::string_view name);
    GLuint White();

private:
    GLuint Upload(const unsigned char* rgba, int size, bool repeat) const;

    std::map<std::string, GLuint, std::less<>> textures;
    GLuint white = 0;
    bool cheap;
};

}  // namespace Engine
