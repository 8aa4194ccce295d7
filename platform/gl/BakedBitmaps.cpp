/*
 * Pairs a bakery of glyphs with a bakery of pictures and passes each step on to both. One of the
 * two starts has to come before AllowSaving, which does nothing on a bakery that was not started.
 * Bake uses the class on itself: one instance writes the files and a second reads them back.
 */
#include "platform/gl/BakedBitmaps.h"

#include <system_error>

#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlyphAtlas.h"
#include "platform/gl/SpriteAtlas.h"

namespace Engine {

namespace {

// An empty folder gives an empty path, which the bakery skips; joining it would name a file in the
// current folder.
std::filesystem::path In(const std::filesystem::path& folder, const char* file) {
    return folder.empty() ? std::filesystem::path() : folder / file;
}

}  // namespace

BakedBitmaps::BakedBitmaps(const std::filesystem::path& cacheFolder, const std::filesystem::path& shippedFolder)
    : glyphs(GlyphAtlas::BakedNames(), GlyphAtlas::Baker(), In(cacheFolder, kGlyphFile), GlyphAtlas::BakeKey(),
             In(shippedFolder, kGlyphFile)),
      pictures(SpriteAtlas::BakedNames(), &SpriteAtlas::Bake, In(cacheFolder, kPictureFile), SpriteAtlas::BakeKey(),
               In(shippedFolder, kPictureFile)) {}

void BakedBitmaps::Start() {
    glyphs.Start(3);
    pictures.Start(2);
}

bool BakedBitmaps::StartFromFiles() {
    // Kept in a variable so that the pictures are opened even when the glyphs were not whole.
    const bool glyphsWhole = glyphs.StartFromFiles();
    return pictures.StartFromFiles() && glyphsWhole;
}

void BakedBitmaps::AllowSaving() {
    glyphs.AllowSaving();
    pictures.AllowSaving();
}

void BakedBitmaps::UseIn(GlRenderer& renderer) {
    renderer.Glyphs().UseBakery(&glyphs);
    renderer.Sprites().UseBakery(&pictures);
}

bool BakedBitmaps::Bake(const std::filesystem::path& folder) {
    std::error_code error;
    // With the old files gone the bakery finds nothing to read and has to make everything.
    std::filesystem::remove(folder / kGlyphFile, error);
    std::filesystem::remove(folder / kPictureFile, error);
    {
        BakedBitmaps made(folder);
        made.Start();
        made.AllowSaving();
    }  // waits for both files
    BakedBitmaps check({}, folder);
    check.Start();
    return check.Glyphs().FromCache() && check.Pictures().FromCache();
}

std::filesystem::path BakedBitmaps::BesideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("baked") : program.parent_path() / "baked";
}

}  // namespace Engine
