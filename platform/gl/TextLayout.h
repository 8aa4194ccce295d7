#pragma once
// Places the glyphs of a UTF-8 string inside a box: lines broken at spaces
// where they would pass the box's width (and at line feeds), each line
// aligned left, centred or right, the block aligned top, middle or bottom.
// Units are the caller's (canvas units, world units); `scale` converts atlas
// pixels to them. The result is handed to a callback glyph by glyph, and the
// layout keeps its working storage between calls, so a steady frame lays out
// text without allocating.
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/gl/GlyphAtlas.h"

namespace Engine {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct PlacedGlyph {
    glm::vec2 min;  // lower-left corner, caller units
    glm::vec2 max;
    const Glyph* glyph;
    char32_t codepoint;
};

class TextLayout {
public:
    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
        bool wrap = true;  // break lines at the box's width
    };

    TextLayout() { lines.reserve(16); }

    template <class Emit>
    void Layout(GlyphAtlas& atlas, FontFace face, std::string_view text, float scale, const Box& box, TextAlignX alignX,
                TextAlignY alignY, const Emit& emit);

    // Next code point of UTF-8 text at `at` (advanced); broken bytes read as U+FFFD.
    static char32_t Decode(std::string_view text, std::size_t& at);

private:
    struct Line {
        std::size_t begin, end;  // bytes
        float width;             // atlas pixels
    };
    void BreakLines(GlyphAtlas& atlas, FontFace face, std::string_view text, float maxWidth);
    float Advance(GlyphAtlas& atlas, FontFace face, char32_t cp, char32_t previous);

    std::vector<Line> lines;
};

template <class Emit>
void TextLayout::Layout(GlyphAtlas& atlas, FontFace face, std::string_view text, float scale, const Box& box,
                        TextAlignX alignX, TextAlignY alignY, const Emit& emit) {
    if (text.empty() || scale <= 0.0f || !atlas.Ready()) return;
    BreakLines(atlas, face, text, box.wrap && box.size.x > 0.0f ? box.size.x / scale : 0.0f);
    const float lineHeight = atlas.LineHeight(face) * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const float top = box.min.y + box.size.y;
    float firstTop = top;
    if (alignY == TextAlignY::Middle) firstTop = top - 0.5f * (box.size.y - blockHeight);
    if (alignY == TextAlignY::Bottom) firstTop = box.min.y + blockHeight;
    const float ascent = atlas.Ascent(face) * scale;

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float width = line.width * scale;
        float x = box.min.x;
        if (alignX == TextAlignX::Center) x = box.min.x + 0.5f * (box.size.x - width);
        if (alignX == TextAlignX::Right) x = box.min.x + box.size.x - width;
        const float baseline = firstTop - static_cast<float>(l) * lineHeight - ascent;
        char32_t previous = 0;
        for (std::size_t at = line.begin; at < line.end;) {
            const char32_t cp = Decode(text, at);
            if (cp == '\n') break;
            if (previous) x += atlas.Kerning(face, previous, cp) * scale;
            const Glyph& glyph = atlas.Get(face, cp);
            if (glyph.visible) {
                const glm::vec2 topLeft(x + glyph.offset.x * scale, baseline + glyph.offset.y * scale);
                emit(PlacedGlyph{{topLeft.x, topLeft.y - glyph.size.y * scale},
                                 {topLeft.x + glyph.size.x * scale, topLeft.y}, &glyph, cp});
            }
            x += glyph.advance * scale;
            previous = cp;
        }
    }
}

}  // namespace Engine
