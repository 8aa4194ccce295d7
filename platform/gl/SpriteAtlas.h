#pragma once
// The sprites images draw, by name. Pictures (icons) are painted in code the
// first time they are asked for, into one RGBA texture with premultiplied
// alpha and mipmaps; shape names ("panel", "pill", ...) and unknown names
// are rounded rectangles the quad shader draws exactly at any size. Start-up
// pays for nothing: the texture is made with the first picture, with room
// for the first screens' pictures, and grows by rows (painting its pictures
// again) between frames, while a row is still free, so that the pictures a
// new screen brings find room at once. A bakery may have painted the
// pictures ahead of time (the same pixels, so the atlas is the same either way).
#include <cstdint>
#include "platform/gl/GlApi.h"
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Bitmap;
class BitmapBakery;

struct SpriteFrame {
    enum class Kind { Rectangle, RoundedRectangle, Picture };
    Kind kind = Kind::Rectangle;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    // Rounded rectangles: the corner radius is this fraction of the shorter
    // side, but at most cornerCap of the element's own units.
    float cornerFraction = 0.0f;
    float cornerCap = 0.0f;
};

class SpriteAtlas {
public:
    static constexpr int kPicture = 112;
    static constexpr int kCellPitch = 120;  // picture plus padding, a multiple of 4 for the mip levels
    static constexpr int kColumns = 8;
    static constexpr int kFirstRows = 2;    // the menu and the first day use 7 to 9 pictures
    static constexpr int kGrowthRows = 2;
    static constexpr int kMostRows = 8;
    static constexpr int kLevels = 3;

    SpriteAtlas() = default;
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    ~SpriteAtlas();

    // What to draw for a sprite name; paints and uploads a picture on first use.
    const SpriteFrame& Find(std::string_view name);
    // Called before a frame's quads are made: grows the texture when less
    // than a row is free, or when the last frame ran out of room (more new
    // pictures at once than a row; that frame drew them as plain shapes).
    void BeginFrame();
    // The texture of the pictures (made on first use).
    GLuint Texture();
    std::size_t PictureCount() const { return pictures.size(); }
    int Rows() const { return rows; }

    // Pictures painted ahead of use, by a BitmapBakery: their names (every
    // picture there is), the way to paint one (on any thread) and the key of
    // their cache (this build).
    static std::vector<std::string> BakedNames();
    static bool Bake(std::string_view name, Bitmap& out);
    static std::uint64_t BakeKey();
    // Takes pictures from the bakery (it must outlive the atlas's use).
    void UseBakery(BitmapBakery* pictureBakery) { bakery = pictureBakery; }

private:
    // False when the frame is a stand-in for this frame only (no room yet).
    bool Make(std::string_view name, SpriteFrame& frame);
    bool AddPicture(std::string_view canonical, SpriteFrame& frame);
    void Grow();
    void Allocate(int rowCount);
    void PaintCell(int cell, std::string_view canonical);
    SpriteFrame CellFrame(int cell) const;

    std::map<std::string, SpriteFrame, std::less<>> frames;
    std::vector<std::string_view> pictures;  // by cell
    SpriteFrame standIn;
    BitmapBakery* bakery = nullptr;
    GLuint texture = 0;
    int rows = 0;
    bool growthDue = false;
};

}  // namespace Engine
