// The game's icon at the sizes phones ask for: the whole square painted, the
// plate, the food and the belt where the design puts them at every size, and
// the PNG file holding those very pixels.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gl/AppIcon.h"
#include "support/TemporaryFolder.h"

namespace {

using Rgb = std::array<int, 3>;

Rgb At(const std::vector<std::uint8_t>& rgb, int size, float fx, float fy) {
    const int x = static_cast<int>(fx * static_cast<float>(size)), y = static_cast<int>(fy * static_cast<float>(size));
    const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

struct Spot {
    const char* what;
    float fx, fy;  // fractions of the icon, from its top left
    Rgb colour;
};

// #1d2b3a, the page's background and the manifest's colours.
constexpr Rgb kEvening{29, 43, 58};
const Spot kSpots[] = {
    {"top-left corner", 0.01f, 0.01f, kEvening},
    {"bottom-right corner", 0.99f, 0.99f, kEvening},
    {"the plate's rim", 0.5f, 0.676f, {244, 239, 230}},
    {"the orange food", 0.43f, 0.488f, {240, 163, 58}},
    {"the tomato", 0.59f, 0.47f, {224, 87, 61}},
    {"the herb", 0.504f, 0.40f, {108, 191, 90}},
    {"the belt", 0.12f, 0.75f, {74, 88, 102}},
};

TEST(AppIcon, EverySizeShowsThePlateOfFoodOnTheBelt) {
    for (int size : {180, 192, 512}) {
        const std::vector<std::uint8_t> rgb = Engine::AppIcon::Paint(size);
        ASSERT_EQ(rgb.size(), static_cast<std::size_t>(size * size * 3));
        for (const Spot& spot : kSpots)
            EXPECT_EQ(At(rgb, size, spot.fx, spot.fy), spot.colour) << spot.what << " at " << size << " pixels";
    }
}

TEST(AppIcon, ThePngHoldsThePaintedPixels) {
    const TestSupport::TemporaryFolder folder("icon");
    const std::filesystem::path file = folder / "icon.png";
    ASSERT_TRUE(Engine::AppIcon::WritePng(file, 192));
    int width = 0, height = 0, channels = 0;
    stbi_uc* read = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(read, nullptr);
    const std::vector<std::uint8_t> pixels(read, read + 192 * 192 * 3);
    stbi_image_free(read);
    EXPECT_EQ(width, 192);
    EXPECT_EQ(height, 192);
    EXPECT_EQ(channels, 3) << "an icon a phone cuts to its shape has no transparent pixels";
    EXPECT_EQ(pixels, Engine::AppIcon::Paint(192));

    std::string error;
    EXPECT_FALSE(Engine::AppIcon::WritePng("/nonexistent-folder/icon.png", 192, &error));
    EXPECT_NE(error.find("/nonexistent-folder/icon.png"), std::string::npos) << error;
}

}  // namespace
