#pragma once
// Pictures the renderer makes in code (glyph distance fields, painted
// icons), kept in a file between runs so that a start need not make them
// again. The file carries a key of what made them (the code that makes
// them, the font files): a file of another key is stale, and one that is short,
// malformed or fails its checksum is damaged; either way it is not trusted,
// and the pictures are made again. A file is written under a temporary name
// and renamed, so a run that ends mid-write never leaves half a file.
//
// An opened cache checks the whole file once and then reads one bitmap at a
// time, when it is asked for: the bitmaps stay on disk (or in the system's
// file cache), not in the process. It holds the file open, so a newer file
// renamed over it meanwhile does not change what it reads; open close-on-exec,
// so that a program the game starts (the web address opener) is not given it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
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

    // Opens and checks the file; false (and nothing held) when it is
    // missing, stale or damaged.
    bool Open(const std::filesystem::path& file, std::uint64_t key);
    bool Contains(std::string_view name) const { return entries.find(name) != entries.end(); }
    std::size_t Count() const { return entries.size(); }
    // Reads the bitmap of a name; false for a name the file lacks, or when
    // the file can no longer be read as it was checked.
    // On false, `out` is left as it was.
    bool Read(std::string_view name, Bitmap& out);

    // The bitmaps of the file when it was written with this key; empty when
    // it is missing, stale or damaged.
    static Bitmaps Load(const std::filesystem::path& file, std::uint64_t key);
    // Writes the file (and its folder); false when that fails.
    static bool Save(const std::filesystem::path& file, std::uint64_t key, const Bitmaps& bitmaps);

    // A key for bitmaps made by `recipe` (a name and version of the way they
    // are made, with a hash of the code that makes them) from these files:
    // their paths and sizes. Not their times, which a copied or packaged
    // file does not keep.
    static std::uint64_t KeyOf(std::string_view recipe, std::initializer_list<std::filesystem::path> inputs);

private:
    // Where a bitmap is in the file, and its frame.
    struct Entry {
        int width = 0, height = 0, offsetX = 0, offsetY = 0;
        std::uint64_t offset = 0;
        std::uint32_t size = 0;
        std::uint64_t hash = 0;  // of its pixels, to see that a later read finds what was checked
    };

    struct CloseFile {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using File = std::unique_ptr<std::FILE, CloseFile>;
    static File OpenFile(const std::filesystem::path& path, const char* mode);

    File file;
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::uint8_t> readBuffer;
};

}  // namespace Engine
