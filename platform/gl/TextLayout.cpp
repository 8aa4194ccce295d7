/*
 * Decodes UTF-8 and splits text into lines held as byte ranges with a measured width. Layout calls
 * BreakLines first, then walks the stored ranges, decoding and kerning again to place glyphs.
 * Widths are summed in atlas pixels, so the caller's box width is divided by the scale before it
 * gets here.
 */
#include "platform/gl/TextLayout.h"

namespace Engine {

char32_t TextLayout::Decode(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    }
    // A stray continuation byte or a sequence cut off by the end of the text uses up one byte, so
    // decoding always moves forward and picks up at the next byte.
    if (extra == 0 || at + extra >= text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    at += extra + 1;
    return cp;
}

float TextLayout::Advance(GlyphAtlas& atlas, FontFace face, char32_t cp, char32_t previous) {
    return (previous ? atlas.Kerning(face, previous, cp) : 0.0f) + atlas.Get(face, cp).advance;
}

void TextLayout::BreakLines(GlyphAtlas& atlas, FontFace face, std::string_view text, float maxWidth) {
    lines.clear();
    std::size_t lineBegin = 0;
    float width = 0.0f;
    // The last place the line could break: after a space.
    std::size_t breakAt = 0;
    float widthAtBreak = 0.0f;
    bool hasBreak = false;
    char32_t previous = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t cp = Decode(text, at);
        if (cp == '\n') {
            lines.push_back({lineBegin, start, width});
            lineBegin = at;
            width = 0.0f;
            hasBreak = false;
            previous = 0;
            continue;
        }
        const float step = Advance(atlas, face, cp, previous);
        // Spaces never force a break, and a word with no break before it runs past the width. With
        // advances of 10, no kerning and a width of 40, "ab cd" reaches 50 at "d": the line ends
        // at byte 2 with width 20, and the next begins at byte 3.
        if (maxWidth > 0.0f && cp != ' ' && width + step > maxWidth && hasBreak) {
            lines.push_back({lineBegin, breakAt, widthAtBreak});
            // The next line starts after the spaces at the break.
            lineBegin = breakAt;
            while (lineBegin < text.size() && text[lineBegin] == ' ') ++lineBegin;
            width = 0.0f;
            previous = 0;
            hasBreak = false;
            // The word carried over is measured afresh, since its first glyph no longer kerns
            // against the space before it.
            for (std::size_t again = lineBegin; again < at;) {
                const char32_t c = Decode(text, again);
                width += Advance(atlas, face, c, previous);
                previous = c;
            }
            continue;
        }
        if (cp == ' ' && previous != ' ') {
            widthAtBreak = width;
            breakAt = start;
            hasBreak = true;
        }
        width += step;
        previous = cp;
    }
    lines.push_back({lineBegin, text.size(), width});
}

}  // namespace Engine
