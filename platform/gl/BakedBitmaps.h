#pragma once
// The glyphs and pictures of a window's screens, made ahead of their first
// use by two bakeries: read from the files baked with the program when they
// are current, else from the data folder's cache, else made on threads of
// their own while the window opens (and then written to that cache). So a
// first start with a new data folder draws its first frame as soon as a
// later start does. Typical use, before the window opens:
//
//   BakedBitmaps baked(dataFolder / "cache", BakedBitmaps::BesideProgram());
//   baked.Start();
//   ...                                   // the content loads, the window opens
//   baked.UseIn(renderer);
//   baked.AllowSaving();                  // the data folder is set up
//
// At build time `Bake` writes the files to ship (the desktop build puts them
// in "baked" beside the game; a browser build packs that folder and names
// where it put it).
#include <filesystem>

#include "platform/gl/BitmapBakery.h"

namespace Engine {

class GlRenderer;

class BakedBitmaps {
public:
    static constexpr const char* kGlyphFile = "glyphs.bin";
    static constexpr const char* kPictureFile = "pictures.bin";

    // `cacheFolder`: where made bitmaps are kept between runs; `shippedFolder`:
    // files baked with the program, read only (empty: none).
    explicit BakedBitmaps(const std::filesystem::path& cacheFolder, const std::filesystem::path& shippedFolder = {});

    void Start();
    // Where threads cannot be had (a browser): takes the bitmaps from the
    // shipped files, or else the cache's, and makes none ahead; true when
    // both were whole. What no file holds is made on first use.
    bool StartFromFiles();
    void AllowSaving();
    // The renderer's atlases take their bitmaps from here; the bakeries must
    // outlive the renderer.
    void UseIn(GlRenderer& renderer);
    BitmapBakery& Glyphs() { return glyphs; }
    BitmapBakery& Pictures() { return pictures; }

    // Makes every glyph and picture and writes both files into `folder`
    // afresh; false when they could not be written whole.
    static bool Bake(const std::filesystem::path& folder);
    // "baked" in the running program's folder; where the program's path is
    // unknown (a browser), "baked" in the current folder, where a browser
    // build packs the files ("/baked").
    static std::filesystem::path BesideProgram();

private:
    BitmapBakery glyphs;
    BitmapBakery pictures;
};

}  // namespace Engine
