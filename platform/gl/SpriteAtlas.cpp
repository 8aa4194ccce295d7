/*
 * Resolves a sprite name to a frame: a plain or rounded rectangle, or the texture coordinates of a
 * picture in a grid of cells. Find answers from a map and hands a miss to Make, which tries the
 * shape names, sends an alias back through Find, and lets AddPicture take the next free cell,
 * paint it and compute its coordinates. A picture's index in pictures is its cell number, so that
 * list must keep its order. Coordinates depend on the row count, so growth waits for BeginFrame,
 * which has to run before a frame's quads are made.
 */
#include "platform/gl/SpriteAtlas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gl/BakeRecipe.h"
#include "platform/gl/BitmapBakery.h"
#include "platform/gl/IconCanvas.h"
#include "platform/gl/SpriteIcons.h"

namespace Engine {

namespace {

struct ShapeName {
    std::string_view name;
    SpriteFrame::Kind kind;
    float fraction;
    float cap;
};

// A "panel" whose shorter side is 100 gets a radius of 20, and one of 200 gets 32 instead of 40; a
// cap this large leaves "pill" and "circle" at half the side.
constexpr float kNoCap = 1e9f;
constexpr ShapeName kShapes[] = {
    {"white", SpriteFrame::Kind::Rectangle, 0.0f, 0.0f},
    {"square", SpriteFrame::Kind::Rectangle, 0.0f, 0.0f},
    {"panel", SpriteFrame::Kind::RoundedRectangle, 0.2f, 32.0f},
    {"rounded", SpriteFrame::Kind::RoundedRectangle, 0.3f, 64.0f},
    {"button", SpriteFrame::Kind::RoundedRectangle, 0.3f, 48.0f},
    {"pill", SpriteFrame::Kind::RoundedRectangle, 0.5f, kNoCap},
    {"circle", SpriteFrame::Kind::RoundedRectangle, 0.5f, kNoCap},
};

// Halves an RGBA image (premultiplied, so a plain average is right).
std::vector<std::uint8_t> Halve(const std::vector<std::uint8_t>& src, int size) {
    // The size must be even; the cells go 120, 60, 30.
    const int half = size / 2;
    std::vector<std::uint8_t> dst(static_cast<std::size_t>(half * half * 4));
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](int sx, int sy) {
                    return static_cast<int>(src[static_cast<std::size_t>((sy * size + sx) * 4 + c)]);
                };
                // Adding 2 rounds to the nearest value: a sum of 2 gives 1, and four times 255
                // gives 1022 / 4 = 255, which still fits the byte.
                const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                dst[static_cast<std::size_t>((y * half + x) * 4 + c)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return dst;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() {
    if (texture) glDeleteTextures(1, &texture);
}

const SpriteFrame& SpriteAtlas::Find(std::string_view name) {
    if (auto it = frames.find(name); it != frames.end()) return it->second;
    SpriteFrame frame;
    if (!Make(name, frame)) {
        standIn = frame;
        return standIn;
    }
    return frames.emplace(std::string(name), frame).first->second;
}

bool SpriteAtlas::Make(std::string_view name, SpriteFrame& frame) {
    if (name.empty()) return true;  // a plain rectangle of the colour
    for (const ShapeName& shape : kShapes)
        if (shape.name == name) {
            frame.kind = shape.kind;
            frame.cornerFraction = shape.fraction;
            frame.cornerCap = shape.cap;
            return true;
        }
    // Unknown (or no room left): a plain rounded rectangle in the image's colour.
    frame.kind = SpriteFrame::Kind::RoundedRectangle;
    frame.cornerFraction = 0.2f;
    frame.cornerCap = 24.0f;
    const std::string_view canonical = SpriteIcons::Canonical(name);
    if (canonical.empty()) return true;
    if (canonical != name) {
        const SpriteFrame& same = Find(canonical);
        frame = same;
        return &same != &standIn;
    }
    SpriteFrame picture;
    if (AddPicture(canonical, picture)) {
        frame = picture;
        return true;
    }
    // With growth due, the caller must not keep the rounded rectangle. At the full 8 rows no
    // growth is coming, so it is kept for good.
    return !growthDue;
}

void SpriteAtlas::BeginFrame() {
    // With 2 rows there are 16 cells: 8 pictures leave a full row free, the ninth leaves 7 and
    // makes the texture grow to 4 rows.
    const bool roomRunsShort = texture && kColumns * rows - static_cast<int>(pictures.size()) < kColumns;
    if (growthDue || (roomRunsShort && rows < kMostRows)) Grow();
}

void SpriteAtlas::Grow() {
    growthDue = false;
    // Every picture is painted again into the taller texture; the frames
    // handed out move with their cells.
    Allocate(std::min(rows + kGrowthRows, kMostRows));
    for (std::size_t cell = 0; cell < pictures.size(); ++cell) PaintCell(static_cast<int>(cell), pictures[cell]);
    for (auto& [name, known] : frames)
        if (known.kind == SpriteFrame::Kind::Picture) {
            const std::string_view mine = SpriteIcons::Canonical(name);
            // Matching by canonical name moves the aliases along with the picture they share.
            for (std::size_t cell = 0; cell < pictures.size(); ++cell)
                if (pictures[cell] == mine) known = CellFrame(static_cast<int>(cell));
        }
}

GLuint SpriteAtlas::Texture() {
    if (!texture) Allocate(kFirstRows);
    return texture;
}

// Keeps the texture's id but discards its contents, so existing pictures must be painted again
// afterwards. The new row count has to be set before CellFrame is used.
void SpriteAtlas::Allocate(int rowCount) {
    if (!texture) glGenTextures(1, &texture);
    rows = rowCount;
    glBindTexture(GL_TEXTURE_2D, texture);
    for (int level = 0; level < kLevels; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, (kColumns * kCellPitch) >> level, (rows * kCellPitch) >> level, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Without this limit GL would expect mip levels down to one pixel and treat the texture as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLevels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Cell 9 is column 1, row 1, so with 2 rows its picture starts at pixel (124, 124) of 960 x 240,
// or about (0.129, 0.517). With 4 rows the second value becomes 0.258.
SpriteFrame SpriteAtlas::CellFrame(int cell) const {
    const int column = cell % kColumns, row = cell / kColumns;
    const int pad = (kCellPitch - kPicture) / 2;
    const glm::vec2 size(static_cast<float>(kColumns * kCellPitch), static_cast<float>(rows * kCellPitch));
    SpriteFrame frame;
    frame.kind = SpriteFrame::Kind::Picture;
    frame.uvMin = glm::vec2(static_cast<float>(column * kCellPitch + pad), static_cast<float>(row * kCellPitch + pad)) / size;
    frame.uvMax = frame.uvMin + glm::vec2(static_cast<float>(kPicture)) / size;
    return frame;
}

std::vector<std::string> SpriteAtlas::BakedNames() {
    std::vector<std::string> names;
    // Aliases are skipped, so a shared picture is listed once, under the name PaintCell asks for.
    for (std::string_view name : SpriteIcons::Names())
        if (SpriteIcons::Canonical(name) == name) names.emplace_back(name);
    return names;
}

bool SpriteAtlas::Bake(std::string_view name, Bitmap& out) {
    IconCanvas picture(kPicture);
    if (!SpriteIcons::Paint(name, picture)) return false;
    out.width = out.height = kPicture;
    out.pixels = picture.Pixels();
    return true;
}

std::uint64_t SpriteAtlas::BakeKey() { return BitmapCache::KeyOf("painted pictures 2 " TOVARA_BAKE_RECIPE, {}); }

void SpriteAtlas::PaintCell(int cell, std::string_view canonical) {
    const std::size_t pictureBytes = static_cast<std::size_t>(kPicture * kPicture * 4);
    // The bakery's picture, else one painted here, else a transparent cell.
    Bitmap picture;
    // The copy below reads this many bytes whatever the picture holds, so a picture of another
    // size must be refused.
    const auto fits = [&] { return picture.pixels.size() == pictureBytes; };
    const bool baked = bakery && bakery->Find(canonical, picture) && fits();
    if (!baked && !(Bake(canonical, picture) && fits())) picture.pixels.assign(pictureBytes, 0);
    // The picture in the middle of a transparent cell, so that filtering
    // never reaches a neighbour.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kCellPitch * kCellPitch * 4), 0);
    const int pad = (kCellPitch - kPicture) / 2;
    for (int y = 0; y < kPicture; ++y)
        std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y * kPicture * 4), kPicture * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(((y + pad) * kCellPitch + pad) * 4));
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int column = cell % kColumns, row = cell / kColumns;
    int size = kCellPitch;
    for (int level = 0; level < kLevels; ++level) {
        // The cell's offset halves with its size: cell 9 lands at (120, 120), (60, 60) and (30,
        // 30), and its 4 pixels of padding shrink to 2 and 1.
        glTexSubImage2D(GL_TEXTURE_2D, level, column * size, row * size, size, size, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
        if (level + 1 < kLevels) {
            pixels = Halve(pixels, size);
            size /= 2;
        }
    }
}

bool SpriteAtlas::AddPicture(std::string_view canonical, SpriteFrame& frame) {
    // Makes sure there are rows to count; with none, the check below would report a full texture.
    Texture();
    const int cell = static_cast<int>(pictures.size());
    if (cell >= kColumns * rows) {
        // Quads of this frame already point into the texture as it is; it
        // grows before the next one.
        if (rows < kMostRows) growthDue = true;
        return false;
    }
    // Only a view is stored, so it must be a name from the constant icon table, as Canonical
    // returns, not the caller's own text.
    pictures.push_back(canonical);
    PaintCell(cell, canonical);
    frame = CellFrame(cell);
    return true;
}

}  // namespace Engine
