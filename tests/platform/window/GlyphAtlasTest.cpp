// The glyph atlas in a real GL context.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "OffscreenPlatform.h"
#include "platform/gl/BitmapBakery.h"
#include "platform/gl/GlyphAtlas.h"
#include "platform/gl/TextLayout.h"
#include "support/TemporaryFolder.h"

namespace {

using namespace PlatformTest;

// Asks both faces for the 94 characters from '!' (33) to '~' (126) and checks that each is visible
// and lies inside the texture. The atlas is declared after the platform, so it is destroyed first.
TEST(GlyphAtlas, EveryPrintableAsciiGlyphOfBothFacesFindsRoom) {
    const auto platform = OpenPlatform();
    ASSERT_TRUE(platform);
    Engine::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Ready());
    for (Engine::FontFace face : {Engine::FontFace::Regular, Engine::FontFace::Bold})
        for (char32_t cp = '!'; cp <= '~'; ++cp) {
            const Engine::Glyph& glyph = atlas.Get(face, cp);
            EXPECT_TRUE(glyph.visible) << static_cast<char>(cp);
            EXPECT_GE(glyph.uvTopLeft.x, 0.0f);
            EXPECT_GE(glyph.uvTopLeft.y, 0.0f);
            EXPECT_LE(glyph.uvBottomRight.x, 1.0f);
            EXPECT_LE(glyph.uvBottomRight.y, 1.0f);
            // One atlas pixel of the glyph is one texel, across and down.
            EXPECT_FLOAT_EQ((glyph.uvBottomRight.x - glyph.uvTopLeft.x) * Engine::GlyphAtlas::kAtlasWidth, glyph.size.x);
            EXPECT_FLOAT_EQ((glyph.uvBottomRight.y - glyph.uvTopLeft.y) * Engine::GlyphAtlas::kAtlasHeight, glyph.size.y);
        }
    // 126 - 33 + 1 is 94 characters, so two faces make 188 glyphs. The count is read before the
    // space is asked for, so that request cannot alter it.
    EXPECT_EQ(atlas.GlyphCount(), 2u * ('~' - '!' + 1));
    EXPECT_FALSE(atlas.Get(Engine::FontFace::Regular, ' ').visible);  // a space has no picture
}

// Whether a DejaVu font file is mapped into this process.
bool FontMapped() {
    // Each line of this file describes one mapping, with the path of a mapped file. If it cannot
    // be opened, the loop never runs and the answer is false, which is why the caller first checks
    // that it exists.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("DejaVu") != std::string::npos) return true;
    return false;
}

std::u32string Decoded(std::string_view text) {
    std::u32string out;
    // Decode moves `at` past the character it returns, so the loop has no step of its own.
    for (std::size_t at = 0; at < text.size();) out += Engine::TextLayout::Decode(text, at);
    return out;
}

// What text layout asks of an atlas about a text: each glyph's advance and
// size, the kerning of each pair, the faces' heights.
std::vector<float> Measures(Engine::GlyphAtlas& atlas, const std::u32string& text) {
    // For each face the list holds four heights, five numbers for the first glyph, then six for
    // each later one, its kerning coming last. A text of 15 characters thus gives 4 + 5 + 14 * 6 =
    // 93 numbers a face.
    std::vector<float> out;
    for (Engine::FontFace face : {Engine::FontFace::Regular, Engine::FontFace::Bold}) {
        out.insert(out.end(), {atlas.Ascent(face), atlas.Descent(face), atlas.LineHeight(face), atlas.EmSize(face)});
        for (std::size_t i = 0; i < text.size(); ++i) {
            const Engine::Glyph& glyph = atlas.Get(face, text[i]);
            out.insert(out.end(), {glyph.advance, glyph.size.x, glyph.size.y, glyph.offset.x, glyph.offset.y});
            if (i > 0) out.push_back(atlas.Kerning(face, text[i - 1], text[i]));
        }
    }
    return out;
}

TEST(GlyphAtlas, MeasuresFromABakeryEqualTheFontsOwnAndNeedNoFontFile) {
    const auto platform = OpenPlatform();
    ASSERT_TRUE(platform);
    // Nowhere to save: the bakery makes everything itself.
    const TestSupport::TemporaryFolder unsaved("unsaved");
    Engine::BitmapBakery bakery(Engine::GlyphAtlas::BakedNames(), Engine::GlyphAtlas::Baker(), unsaved / "glyphs.bin",
                                Engine::GlyphAtlas::BakeKey());
    bakery.Start(2);
    const std::u32string ascii = Decoded("AVAST! To Wa LT yo, \"$9.99\" x2 {~}");
    const std::u32string other = Decoded("caf\u00e9 \u00d7 \u00c5ngstr\u00f6m");

    Engine::GlyphAtlas baked;
    baked.UseBakery(&bakery);
    ASSERT_TRUE(baked.Ready());
    const std::vector<float> bakedAscii = Measures(baked, ascii);
    if (std::filesystem::exists("/proc/self/maps")) {
        EXPECT_FALSE(FontMapped());
    }
    const std::vector<float> bakedOther = Measures(baked, other);  // opens the fonts

    Engine::GlyphAtlas own;
    ASSERT_TRUE(own.Ready());
    EXPECT_EQ(bakedAscii, Measures(own, ascii));
    EXPECT_EQ(bakedOther, Measures(own, other));
    EXPECT_GT(bakedOther[4], 0.0f) << "the first glyph of the text has an advance";
}

}  // namespace

// A build for another machine bakes with the fonts that machine will read,
// copied into a folder of its own: the key must follow the files, not the folder.
TEST(GlyphAtlas, BakeKeyFollowsTheFontFilesNotTheirFolder) {
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    if (!std::filesystem::exists(system / "DejaVuSans.ttf") || !std::filesystem::exists(system / "DejaVuSans-Bold.ttf"))
        GTEST_SKIP() << "the DejaVu fonts are not in " << system;
    const TestSupport::TemporaryFolder folder("bake-fonts");
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        std::filesystem::copy_file(system / file, folder / file);
    const std::uint64_t systemKey = Engine::GlyphAtlas::BakeKey();

    Engine::GlyphAtlas::ReadFontsFrom(folder.Path());
    const std::uint64_t copiedKey = Engine::GlyphAtlas::BakeKey();
    std::filesystem::resize_file(folder / "DejaVuSans.ttf", 1000);  // another (cut) font
    const std::uint64_t cutKey = Engine::GlyphAtlas::BakeKey();
    Engine::GlyphAtlas::ReadFontsFrom({});

    EXPECT_EQ(copiedKey, systemKey);
    EXPECT_NE(cutKey, systemKey);
    EXPECT_EQ(Engine::GlyphAtlas::BakeKey(), systemKey) << "the system's folders are read again";
}
