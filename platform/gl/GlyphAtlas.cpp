/*
 * Turns characters into signed distance fields packed into one texture, each made on first
 * request, and gives the advances, kerning and line heights that go with them. Printable ASCII is
 * looked up in the bakery first; what is not found there comes from the font files, which are
 * opened only when first needed. Baker fills the bakery with the same Field and Measure code, so
 * the names and byte layout it writes must match what is read back here. Ready has to run before
 * LineHeight, which opens nothing itself, and uploading a glyph needs a current GL context.
 */
#include "platform/gl/GlyphAtlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>

#include <stb_truetype.h>

#include "platform/gl/BakeRecipe.h"
#include "platform/gl/BitmapBakery.h"

namespace Engine {

namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
constexpr const char* kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF"};
// Shared by all atlases and bakers; a change affects only fonts looked up afterwards.
std::filesystem::path fontFolder;  // empty: the system's folders
// 128 / 255 is about 0.502, so the outline lands just above the 0.5 at which the shader draws it.
constexpr unsigned char kOnEdge = 128;
constexpr char32_t kFirstBaked = 32, kLastBaked = 126;  // printable ASCII
// 126 - 32 + 1 = 95 characters.
constexpr std::size_t kBakedCount = kLastBaked - kFirstBaked + 1;

// Where a font file is looked for, first found first.
std::vector<std::filesystem::path> Candidates(const char* file) {
    // A chosen folder replaces the system's ones, so a font missing there is not quietly taken
    // from elsewhere.
    if (!fontFolder.empty()) return {fontFolder / file};
    std::vector<std::filesystem::path> found;
    for (const char* folder : kFontFolders) found.push_back(std::filesystem::path(folder) / file);
    return found;
}

// The size of the font file that would be read, or -1 when there is none.
std::uintmax_t SizeOfFont(const char* file) {
    for (const std::filesystem::path& path : Candidates(file)) {
        // The error code keeps a missing file from throwing, so the next folder gets its turn.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error) return size;
    }
    // The largest value of the type. It goes into BakeKey as it is, so installing a missing font
    // changes the key.
    return std::uintmax_t(-1);
}

// The measures of a face's baked glyphs, as the bakery stores them.
struct Measures {
    // Copied byte for byte into a bitmap and back, so the field order is the stored format:
    // changing it calls for a new recipe text in BakeKey. Advances and kerning are in unscaled
    // font units; the five floats are already scaled or ratios.
    float scale, ascent, descent, lineGap, em;
    std::int16_t advances[kBakedCount];
    std::int16_t kerning[kBakedCount * kBakedCount];
};

bool FitsShort(int value) {
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

// The storage must already hold a font info, which LoadFace sizes and fills; check that the face
// is loaded before calling this.
stbtt_fontinfo& Info(std::vector<unsigned char>& storage) {
    return *reinterpret_cast<stbtt_fontinfo*>(storage.data());
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (texture) glDeleteTextures(1, &texture);
}

// The search is case-sensitive: a name with "bold" in small letters gets the regular face unless
// the flag is set.
FontFace GlyphAtlas::FaceFor(const std::string& fontName, bool bold) {
    return bold || fontName.find("Bold") != std::string::npos ? FontFace::Bold : FontFace::Regular;
}

void GlyphAtlas::ReadFontsFrom(const std::filesystem::path& folder) { fontFolder = folder; }

bool GlyphAtlas::LoadFace(Face& face, const char* file) {
    for (const std::filesystem::path& path : Candidates(file))
        if (face.file.Open(path.c_str())) break;
    if (face.file.Empty()) return false;
    // The font info keeps pointing into these bytes, so the face must hold its file open for as
    // long as it is used.
    const unsigned char* font = face.file.Bytes().data();
    face.info.resize(sizeof(stbtt_fontinfo));
    stbtt_fontinfo& info = Info(face.info);
    if (!stbtt_InitFont(&info, font, stbtt_GetFontOffsetForIndex(font, 0))) return false;
    face.scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Font units times scale give texels at the baked height. The descent is negative, being below
    // the baseline.
    face.ascent = static_cast<float>(ascent) * face.scale;
    face.descent = static_cast<float>(descent) * face.scale;
    face.lineGap = static_cast<float>(gap) * face.scale;
    // Dividing by the scale for a one-pixel em leaves scale times units per em: the size of an em
    // in baked texels.
    face.em = face.scale / stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    face.loaded = true;
    return true;
}

void GlyphAtlas::LoadFaces(Face (&both)[2]) {
    const bool regular = LoadFace(both[0], kRegularFile);
    // Without a bold file the regular face serves both.
    if (!LoadFace(both[1], kBoldFile) && regular) LoadFace(both[1], kRegularFile);
}

bool GlyphAtlas::Ready() {
    // The outcome is remembered, failure too, so the search and the message happen once.
    if (tried) return ready;
    tried = true;
    // Baked measures are enough to be ready; no font file is opened until a character outside them
    // is asked for.
    ready = TakeBakedMeasures();
    if (!ready) {
        OpenFonts();
        ready = faces[0].loaded;
    }
    if (!ready) std::fprintf(stderr, "text: no DejaVu Sans font found; texts are not drawn\n");
    return ready;
}

void GlyphAtlas::OpenFonts() {
    // Set apart from Face::loaded, so that a failed search is not repeated for every glyph.
    if (fontsOpened) return;
    fontsOpened = true;
    LoadFaces(faces);
}

bool GlyphAtlas::Measure(Face& face, Bitmap& out) {
    if (!face.loaded) return false;
    stbtt_fontinfo& info = Info(face.info);
    Measures measures{face.scale, face.ascent, face.descent, face.lineGap, face.em, {}, {}};
    for (std::size_t i = 0; i < kBakedCount; ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(kFirstBaked + i), &advance, &bearing);
        // A value that does not fit 16 bits makes the whole face unbakeable rather than storing a
        // truncated number.
        if (!FitsShort(advance)) return false;
        measures.advances[i] = static_cast<std::int16_t>(advance);
        for (std::size_t j = 0; j < kBakedCount; ++j) {
            const int kern = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(kFirstBaked + i),
                                                           static_cast<int>(kFirstBaked + j));
            if (!FitsShort(kern)) return false;
            measures.kerning[i * kBakedCount + j] = static_cast<std::int16_t>(kern);
        }
    }
    // Rows of a bitmap of plausible sides, the last one padded.
    constexpr int kRow = 128;
    out = Bitmap{};
    out.width = kRow;
    // Rounded up to whole rows: 20 bytes of floats, 190 of advances and 18050 of kerning make
    // 18260, which takes 143 rows of 128.
    out.height = static_cast<int>((sizeof measures + kRow - 1) / kRow);
    out.pixels.assign(static_cast<std::size_t>(out.width * out.height), 0);
    std::memcpy(out.pixels.data(), &measures, sizeof measures);
    return true;
}

// Leaves Face::loaded alone: a face may have measures and no open font. Code that calls
// stb_truetype must therefore test loaded, not Measured.
bool GlyphAtlas::TakeMeasures(Face& face, const Bitmap& bitmap) {
    if (bitmap.pixels.size() < sizeof(Measures)) return false;
    Measures measures;
    std::memcpy(&measures, bitmap.pixels.data(), sizeof measures);
    face.scale = measures.scale;
    face.ascent = measures.ascent;
    face.descent = measures.descent;
    face.lineGap = measures.lineGap;
    face.em = measures.em;
    // Filled advances are what marks the face as measured.
    face.advances.assign(std::begin(measures.advances), std::end(measures.advances));
    face.kerning.assign(std::begin(measures.kerning), std::end(measures.kerning));
    return true;
}

bool GlyphAtlas::TakeBakedMeasures() {
    if (!bakery) return false;
    for (FontFace which : {FontFace::Regular, FontFace::Bold}) {
        Bitmap measures;
        if (!bakery->Find(MetricsName(which), measures) || !TakeMeasures(faces[Index(which)], measures)) {
            // Both faces or neither: if the bold measures are missing, the regular ones already
            // taken are dropped too, and Measured sends everything to the fonts.
            for (Face& face : faces) face.advances.clear(), face.kerning.clear();
            return false;
        }
    }
    return true;
}

bool GlyphAtlas::Measured(const Face& face, char32_t codepoint) {
    return !face.advances.empty() && codepoint >= kFirstBaked && codepoint <= kLastBaked;
}

float GlyphAtlas::LineHeight(FontFace face) const {
    const Face& f = faces[Index(face)];
    // Subtracting the negative descent adds it: 30, -8 and 2 give 40.
    return f.ascent - f.descent + f.lineGap;
}

// Counts glyphs placed in the texture; spaces and glyphs that found no room are left out.
std::size_t GlyphAtlas::GlyphCount() const { return made; }

GLuint GlyphAtlas::Texture() {
    // Only the first call binds the texture, so callers that need it bound must do that
    // themselves, as Make does.
    if (texture) return texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Empty results are kept as well, so a glyph that could not be drawn is not tried again. The first
// 128 characters sit in an array, without a map lookup.
const Glyph& GlyphAtlas::Get(FontFace which, char32_t codepoint) {
    Face& face = faces[Index(which)];
    if (codepoint < 128) {
        if (!face.asciiMade[codepoint]) {
            face.ascii[codepoint] = Make(face, codepoint);
            face.asciiMade[codepoint] = true;
        }
        return face.ascii[codepoint];
    }
    auto it = face.others.find(codepoint);
    if (it == face.others.end()) it = face.others.emplace(codepoint, Make(face, codepoint)).first;
    return it->second;
}

float GlyphAtlas::Kerning(FontFace which, char32_t left, char32_t right) {
    Face& face = faces[Index(which)];
    // One row of 95 per left character: "AV" is at (65 - 32) * 95 + (86 - 32) = 3189. If either
    // character is outside the table, the font is asked instead.
    if (Measured(face, left) && Measured(face, right))
        return static_cast<float>(face.kerning[(left - kFirstBaked) * kBakedCount + (right - kFirstBaked)]) * face.scale;
    OpenFonts();
    if (!face.loaded) return 0.0f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&Info(face.info), static_cast<int>(left),
                                                            static_cast<int>(right))) *
           face.scale;
}

// Fills shelves from left to right and starts a new one below when the width runs out. On an empty
// shelf at x 0, a 20 by 30 glyph and then a 10 by 34 one land at x 0 and 21, and the shelf becomes
// 35 high.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (shelfX + width > kAtlasWidth) {
        shelfX = 0;
        shelfY += shelfHeight;
        shelfHeight = 0;
    }
    if (shelfY + height > kAtlasHeight) return false;
    x = shelfX;
    y = shelfY;
    // The spare texel, here and in the height, keeps linear filtering from picking up the
    // neighbouring glyph.
    shelfX += width + 1;
    shelfHeight = std::max(shelfHeight, height + 1);
    return true;
}

float GlyphAtlas::EdgeReach(float texelsPerPixel) {
    // The field falls by kOnEdge / kPadding a texel from the letter out, and
    // the shader covers what lies above the outline (0.5) less 0.6 of the
    // field's change across a window pixel, taken here as twice its
    // steepest change along one axis, for the diagonals and for where
    // bilinear sampling bends the field.
    const float perTexel = static_cast<float>(kOnEdge) / kPadding / 255.0f;
    const float smoothing = 0.6f * 2.0f * perTexel * texelsPerPixel;
    // Works out to kPadding / 256 + 1.2 * texelsPerPixel texels, so about 2.4 at two texels a
    // pixel. It is not limited to kPadding.
    return (static_cast<float>(kOnEdge) / 255.0f - 0.5f + smoothing) / perTexel;
}

// Bold "A" is "1:65"; Baker takes the name apart at the colon, so both must change together.
std::string GlyphAtlas::BakedName(FontFace face, char32_t codepoint) {
    return std::to_string(Index(face)) + ":" + std::to_string(static_cast<std::uint32_t>(codepoint));
}

std::string GlyphAtlas::MetricsName(FontFace face) { return std::to_string(Index(face)) + ":measures"; }

// Two faces of 95 glyphs and one set of measures each: 192 names.
std::vector<std::string> GlyphAtlas::BakedNames() {
    std::vector<std::string> names;
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        for (char32_t c = kFirstBaked; c <= kLastBaked; ++c) names.push_back(BakedName(face, c));
        names.push_back(MetricsName(face));
    }
    return names;
}

bool GlyphAtlas::Field(Face& face, char32_t codepoint, Bitmap& out) {
    if (!face.loaded) return false;
    // The distance scale makes the field reach 0 exactly kPadding texels outside the outline. The
    // result is null for a character without an outline, such as a space.
    unsigned char* sdf = stbtt_GetCodepointSDF(&Info(face.info), face.scale, static_cast<int>(codepoint), kPadding,
                                               kOnEdge, static_cast<float>(kOnEdge) / kPadding, &out.width,
                                               &out.height, &out.offsetX, &out.offsetY);
    if (!sdf) return false;
    out.pixels.assign(sdf, sdf + static_cast<std::size_t>(out.width * out.height));
    stbtt_FreeSDF(sdf, nullptr);
    return true;
}

Function<bool(std::string_view, Bitmap&)> GlyphAtlas::Baker() {
    struct Fonts {
        std::once_flag loaded;
        Face faces[2];
    };
    // The fonts are the baker's own, apart from any atlas, and are loaded on the first call. The
    // once flag lets several threads make that call; it cannot be moved, hence the heap.
    return [fonts = std::make_unique<Fonts>()](std::string_view name, Bitmap& out) {
        std::call_once(fonts->loaded, [&] { LoadFaces(fonts->faces); });
        const std::size_t colon = name.find(':');
        if (colon == std::string_view::npos) return false;
        Face& face = fonts->faces[name.substr(0, colon) == "1" ? 1 : 0];
        if (name.substr(colon + 1) == "measures") return Measure(face, out);
        return Field(face, static_cast<char32_t>(std::atoi(std::string(name.substr(colon + 1)).c_str())), out);
    };
}

// Sizes are looked up on each call, so ReadFontsFrom has to come first for the key to describe the
// chosen folder.
std::uint64_t GlyphAtlas::BakeKey() {
    // The fonts by their sizes, not their folders: a build for another
    // machine bakes with the very files that machine will read, from a folder
    // of its own.
    const std::string recipe = "glyph distance fields and measures 4 " TOVARA_BAKE_RECIPE " " +
                               std::to_string(SizeOfFont(kRegularFile)) + " " + std::to_string(SizeOfFont(kBoldFile));
    return BitmapCache::KeyOf(recipe, {});
}

bool GlyphAtlas::DistanceField(FontFace which, char32_t codepoint, Bitmap& out) {
    bool found = bakery && bakery->Find(BakedName(which, codepoint), out);
    if (!found) {
        OpenFonts();
        found = Field(faces[Index(which)], codepoint, out);
    }
    // The upload reads width * height bytes, so a bitmap whose pixels do not match its sides is
    // refused.
    return found && out.width > 0 && out.height > 0 &&
           out.pixels.size() == static_cast<std::size_t>(out.width * out.height);
}

Glyph GlyphAtlas::Make(Face& face, char32_t codepoint) {
    Glyph glyph;
    const bool measured = Measured(face, codepoint);
    if (!measured) OpenFonts();
    // With neither measures nor a font, the glyph is blank and has no advance.
    if (!measured && !face.loaded) return glyph;
    int advance = 0, bearing = 0;
    if (measured) advance = face.advances[codepoint - kFirstBaked];
    else stbtt_GetCodepointHMetrics(&Info(face.info), static_cast<int>(codepoint), &advance, &bearing);
    // Set before the field is looked for, so a space still moves the pen.
    glyph.advance = static_cast<float>(advance) * face.scale;

    Bitmap& field = fieldScratch;
    // The face is told by its address, so it must be an element of faces and not a copy.
    if (!DistanceField(&face == &faces[1] ? FontFace::Bold : FontFace::Regular, codepoint, field))
        return glyph;  // a space, or a glyph the font lacks
    const int width = field.width, height = field.height;
    int x = 0, y = 0;
    // When the atlas is full the glyph stays invisible but keeps its advance, and the rest of the
    // text holds its place.
    if (Place(width, height, x, y)) {
        glBindTexture(GL_TEXTURE_2D, Texture());
        // Rows are one byte a texel and unpadded; at the default alignment of 4 a width of 21
        // would be read as 24 and the glyph would slant.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, field.pixels.data());
        const glm::vec2 texel(1.0f / kAtlasWidth, 1.0f / kAtlasHeight);
        glyph.uvTopLeft = glm::vec2(static_cast<float>(x), static_cast<float>(y)) * texel;
        glyph.uvBottomRight = glm::vec2(static_cast<float>(x + width), static_cast<float>(y + height)) * texel;
        // stb_truetype measures y downwards from the baseline, so the sign is turned: -30 becomes
        // 30 above it. Offset and size include the padding around the letter.
        glyph.offset = glm::vec2(static_cast<float>(field.offsetX), static_cast<float>(-field.offsetY));
        glyph.size = glm::vec2(static_cast<float>(width), static_cast<float>(height));
        glyph.visible = true;
        ++made;
    }
    return glyph;
}

}  // namespace Engine
