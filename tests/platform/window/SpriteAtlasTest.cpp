// The sprite atlas in a real GL context: pictures find room as the game
// brings them, and keep their looks when the texture grows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "OffscreenPlatform.h"
#include "platform/gl/SpriteAtlas.h"
#include "platform/gl/SpriteIcons.h"

namespace {

using namespace PlatformTest;
using Engine::SpriteAtlas;
using Engine::SpriteFrame;

std::vector<std::string_view> DistinctPictures() {
    std::vector<std::string_view> names;
    for (std::string_view name : Engine::SpriteIcons::Names())
        if (Engine::SpriteIcons::Canonical(name) == name) names.push_back(name);
    return names;
}

// The texel of a frame's top-left corner in the atlas as it is now.
glm::ivec2 Corner(const SpriteFrame& frame, const SpriteAtlas& atlas) {
    const glm::vec2 size(SpriteAtlas::kColumns * SpriteAtlas::kCellPitch, atlas.Rows() * SpriteAtlas::kCellPitch);
    return glm::ivec2(glm::round(frame.uvMin * size));
}

// The picture's texels at the first level.
std::vector<std::uint8_t> Cell(SpriteAtlas& atlas, glm::ivec2 corner) {
    const int width = SpriteAtlas::kColumns * SpriteAtlas::kCellPitch, height = atlas.Rows() * SpriteAtlas::kCellPitch;
    std::vector<std::uint8_t> all(static_cast<std::size_t>(width * height * 4));
    glBindTexture(GL_TEXTURE_2D, atlas.Texture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    std::vector<std::uint8_t> cell;
    for (int y = corner.y; y < corner.y + SpriteAtlas::kPicture; ++y)
        cell.insert(cell.end(), all.begin() + (y * width + corner.x) * 4,
                    all.begin() + (y * width + corner.x + SpriteAtlas::kPicture) * 4);
    return cell;
}

TEST(SpriteAtlas, EveryPictureFindsRoomWhenFramesBringARowOfThemAtATime) {
    const auto platform = OpenPlatform();
    ASSERT_TRUE(platform);
    SpriteAtlas atlas;
    const std::vector<std::string_view> names = DistinctPictures();
    ASSERT_LE(names.size(), static_cast<std::size_t>(SpriteAtlas::kColumns * SpriteAtlas::kMostRows));
    int rows = 0;
    for (std::size_t first = 0; first < names.size(); first += SpriteAtlas::kColumns) {
        atlas.BeginFrame();
        for (std::size_t i = first; i < std::min(first + SpriteAtlas::kColumns, names.size()); ++i)
            EXPECT_EQ(atlas.Find(names[i]).kind, SpriteFrame::Kind::Picture) << names[i];
        EXPECT_GE(atlas.Rows(), rows);  // never shrinks
        rows = atlas.Rows();
    }
    EXPECT_EQ(atlas.PictureCount(), names.size());
    EXPECT_LE(atlas.Rows() * SpriteAtlas::kColumns, static_cast<int>(names.size()) + 2 * SpriteAtlas::kColumns);
}

TEST(SpriteAtlas, AGrownAtlasKeepsEveryPictureAsItWas) {
    const auto platform = OpenPlatform();
    ASSERT_TRUE(platform);
    SpriteAtlas atlas;
    const std::vector<std::string_view> names = DistinctPictures();
    const std::string_view watched = names[3];
    atlas.BeginFrame();
    ASSERT_EQ(atlas.Find(watched).kind, SpriteFrame::Kind::Picture);
    const int firstRows = atlas.Rows();
    const glm::ivec2 corner = Corner(atlas.Find(watched), atlas);
    const std::vector<std::uint8_t> before = Cell(atlas, corner);

    for (std::size_t i = 0; atlas.Rows() == firstRows && i < names.size(); ++i) {
        atlas.BeginFrame();
        atlas.Find(names[i]);
    }
    ASSERT_GT(atlas.Rows(), firstRows);
    // The frame handed out before moved with its cell; the cell looks the same.
    EXPECT_EQ(Corner(atlas.Find(watched), atlas), corner);
    EXPECT_EQ(Cell(atlas, corner), before);
    EXPECT_EQ(atlas.Find("money").uvMin, atlas.Find("coin").uvMin);  // one picture under two names
}

}  // namespace
