// The glyph atlas in a real GL context.
#include <gtest/gtest.h>

#include "OffscreenPlatform.h"
#include "platform/gl/GlyphAtlas.h"

namespace {

using namespace PlatformTest;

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
    EXPECT_EQ(atlas.GlyphCount(), 2u * ('~' - '!' + 1));
    EXPECT_FALSE(atlas.Get(Engine::FontFace::Regular, ' ').visible);  // a space has no picture
}

}  // namespace
