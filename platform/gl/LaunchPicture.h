#pragma once
// The picture a window shows before its first frame: the sky, and a few
// screen texts over it. It is drawn on the CPU and put on the window with a
// clear and a framebuffer copy, so it needs no shader: a software
// rasteriser builds the code of each shader at its first draw (the very
// first build also starts its compiler), and the first frame's take it the
// better part of a tenth of a second, while this is up as soon as the GL
// context is. The copy is laid out as windows usually are (blue, green,
// red, alpha; the top row first), so that such a rasteriser copies its
// bytes as they are.
// The glyphs are the atlas's distance fields, edged as the text shader
// edges them, so the first frame shows the texts as they were.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/gl/BitmapCache.h"
#include "platform/gl/DamageGrid.h"
#include "platform/gl/GlProgram.h"

namespace Engine {

class LaunchPicture {
public:
    LaunchPicture(int windowWidth, int windowHeight, const glm::vec4& sky);

    // A glyph's distance field over the window from `min` to `max` (pixels,
    // y up), in a straight (not premultiplied) colour; drawn in the order given.
    void AddGlyph(Bitmap field, glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    // Where the glyphs fall, in window pixels (empty without any).
    PixelRect Area() const;
    // The pixels of Area() (RGBA, the top row first): the sky under the glyphs.
    std::vector<std::uint8_t> Compose() const;
    // Clears the window's framebuffer to the sky and copies the glyphs in.
    void Show(GlDialect dialect) const;
    // Puts RGBA pixels (the top row first) into `area` of the window's
    // framebuffer by one framebuffer copy, laid out as above: no shader is
    // built and no pixel is shaded.
    static void PutInWindow(GlDialect dialect, const PixelRect& area, std::vector<std::uint8_t> pixels);

private:
    struct PlacedField {
        Bitmap field;
        glm::vec2 min, max;
        glm::vec4 color;  // premultiplied
    };
    // The window pixels a glyph touches.
    static PixelRect Covered(const PlacedField& glyph);
    void Draw(const PlacedField& glyph, const PixelRect& area, std::vector<std::uint8_t>& pixels) const;

    int width, height;
    glm::vec4 sky;
    std::vector<PlacedField> glyphs;
};

}  // namespace Engine
