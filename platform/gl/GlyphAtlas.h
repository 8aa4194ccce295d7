#pragma once
// Glyphs of DejaVu Sans (regular and bold) as signed distance fields in one
// single-channel texture, so text stays crisp at any size and any distance
// with one atlas. Fonts are read and glyphs made on first use only, or taken
// from a bakery that made the printable ASCII of both faces ahead of time
// (the same fields, so the atlas is the same either way). The bakery also
// measures those glyphs (advances, kerning, the faces' heights), so text of
// them needs no font file: the fonts are opened only for a glyph outside
// that set.
#include <cstdint>
#include <filesystem>
#include "platform/gl/GlApi.h"
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Function.h"
#include "platform/gl/MappedFile.h"
#include "platform/gl/BitmapCache.h"

namespace Engine {

class BitmapBakery;

enum class FontFace { Regular = 0, Bold = 1 };

struct Glyph {
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
    glm::vec2 offset{0.0f};  // top-left corner from the pen on the baseline, y up, atlas pixels
    glm::vec2 size{0.0f};    // atlas pixels
    float advance = 0.0f;    // atlas pixels
    bool visible = false;
};

class GlyphAtlas {
public:
    // Room for every printable ASCII glyph of both faces with half to spare
    // (they take about 350 rows); a glyph that finds no room is not drawn.
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasHeight = 512;
    static constexpr float kBakeHeight = 44.0f;  // atlas pixels from descender to ascender
    static constexpr int kPadding = 6;           // distance field reach, atlas pixels

    // A glyph's letter lies within its field less kPadding on every side.
    // How far beyond that box, in atlas pixels, the text shader can still
    // give the letter any coverage, at `texelsPerPixel` atlas pixels to a
    // window pixel (it smooths the outline over more of the field when the
    // text is small).
    static float EdgeReach(float texelsPerPixel);

    GlyphAtlas() { fieldScratch.pixels.reserve(kFieldRoom); }
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // Loads the fonts on first call; false if no font file could be read.
    bool Ready();
    // The glyph of a code point, made (and uploaded) on first use.
    const Glyph& Get(FontFace face, char32_t codepoint);
    float Kerning(FontFace face, char32_t left, char32_t right);
    // A code point's distance field, as the atlas holds it (the bakery's, or
    // made now); false for a space or a glyph the face lacks.
    bool DistanceField(FontFace face, char32_t codepoint, Bitmap& out);
    float Ascent(FontFace face) const { return faces[Index(face)].ascent; }
    float Descent(FontFace face) const { return faces[Index(face)].descent; }  // negative
    float LineHeight(FontFace face) const;
    float EmSize(FontFace face) const { return faces[Index(face)].em; }  // atlas pixels
    GLuint Texture();
    std::size_t GlyphCount() const;

    // Regular unless the name asks for a bold face.
    static FontFace FaceFor(const std::string& fontName, bool bold);

    // Glyphs made ahead of use, by a BitmapBakery: their names, the way to
    // make them (on any thread; it reads the fonts once, apart from the
    // atlas's own, on its first glyph, and lets go of them when it is let go
    // of) and the key of their cache (the fonts and this build).
    static std::vector<std::string> BakedNames();
    static std::string BakedName(FontFace face, char32_t codepoint);
    static std::string MetricsName(FontFace face);
    static Function<bool(std::string_view name, Bitmap& out)> Baker();
    static std::uint64_t BakeKey();
    // Reads the fonts from `folder` instead of the system's folders (empty:
    // the system's again), to bake glyphs for a build that ships its own.
    static void ReadFontsFrom(const std::filesystem::path& folder);
    // Takes glyphs of the bakery's set from it (it must outlive the atlas's use).
    void UseBakery(BitmapBakery* glyphBakery) { bakery = glyphBakery; }

private:
    struct Face;
    static std::size_t Index(FontFace face) { return static_cast<std::size_t>(face); }
    static bool LoadFace(Face& face, const char* file);
    static void LoadFaces(Face (&both)[2]);
    // The atlas's own fonts, opened on the first call.
    void OpenFonts();
    Glyph Make(Face& face, char32_t codepoint);
    // A codepoint's distance field in a face; false for a space or a glyph
    // the face lacks.
    static bool Field(Face& face, char32_t codepoint, Bitmap& out);
    bool Place(int width, int height, int& x, int& y);
    // The measures of a face's baked glyphs as one bitmap of bytes, and back.
    static bool Measure(Face& face, Bitmap& out);
    static bool TakeMeasures(Face& face, const Bitmap& measures);
    bool TakeBakedMeasures();
    static bool Measured(const Face& face, char32_t codepoint);

    struct Face {
        MappedFile file;
        std::vector<unsigned char> info;  // stbtt_fontinfo, kept opaque here
        float scale = 0.0f;
        float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;
        float em = 1.0f;
        bool loaded = false;
        // Taken from a bakery, in font units: the advance of each baked
        // glyph, and the kerning of each pair of them (left major).
        std::vector<std::int16_t> advances;
        std::vector<std::int16_t> kerning;
        Glyph ascii[128];
        bool asciiMade[128] = {};
        std::unordered_map<char32_t, Glyph> others;
    };
    Face faces[2];
    BitmapBakery* bakery = nullptr;
    bool tried = false;
    bool fontsOpened = false;
    bool ready = false;
    GLuint texture = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::size_t made = 0;
    // Where each new glyph's field is read or made: a glyph first shown in
    // play allocates nothing (room for the largest field of the atlas's size).
    static constexpr std::size_t kFieldRoom = 96 * 96;
    Bitmap fieldScratch;
};

}  // namespace Engine
