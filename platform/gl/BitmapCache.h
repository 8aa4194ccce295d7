#pragma once
// Pictures the renderer makes in code (glyph distance fields, painted
// icons), kept in a file between runs so that a start need not make them
// again. The file carries a key of what made them (this build of the game,
// the font files): a file of another key is stale, and one that is short,
// malformed or fails its checksum is damaged; either way it is not trusted,
// and the pictures are made again. A file is written under a temporary name
// and renamed, so a run that ends mid-write never leaves half a file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Bitmap {
    int width = 0, height = 0;     // 0 x 0: nothing to draw (a space)
    int offsetX = 0, offsetY = 0;  // glyphs: the field's top-left corner from the pen, pixels
    std::vector<std::uint8_t> pixels;

    bool operator==(const Bitmap&) const = default;
};

class BitmapCache {
public:
    using Bitmaps = std::map<std::string, Bitmap, std::less<>>;

    // The bitmaps of the file when it was written with this key; empty when
    // it is missing, stale or damaged.
    static Bitmaps Load(const std::filesystem::path& file, std::uint64_t key);
    // Writes the file (and its folder); false when that fails.
    static bool Save(const std::filesystem::path& file, std::uint64_t key, const Bitmaps& bitmaps);

    // A key for bitmaps made by `recipe` (a name and version of the way they
    // are made) from these files: their paths, sizes and modification times.
    static std::uint64_t KeyOf(std::string_view recipe, std::initializer_list<std::filesystem::path> inputs);
};

}  // namespace Engine
