// Bakes the glyphs and pictures the game's window would otherwise make on
// its first start, into the folder given, to be shipped with the game; or,
// with --icons, paints the game's icon at the sizes phones ask for.
// Usage: tovara-bake FOLDER [FONT_FOLDER]
//        tovara-bake --icons FOLDER
// FONT_FOLDER: read the fonts from there instead of the system's folders
// (a build that ships fonts of its own bakes with those very files).
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/gl/AppIcon.h"
#include "platform/gl/BakedBitmaps.h"
#include "platform/gl/GlyphAtlas.h"

namespace {

// The home-screen icons of a web app (192 and 512 pixels) and the one a
// phone's browser takes for its home screen when the page names it (180).
struct IconFile {
    const char* name;
    int size;
};
constexpr IconFile kIcons[] = {{"icon-192.png", 192}, {"icon-512.png", 512}, {"apple-touch-icon.png", 180}};

int WriteIcons(const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    for (const IconFile& icon : kIcons) {
        std::string error;
        if (!Engine::AppIcon::WritePng(folder / icon.name, icon.size, &error)) {
            std::fprintf(stderr, "tovara-bake: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--icons") return WriteIcons(argv[2]);
    if (argc != 2 && argc != 3) {
        std::fputs("usage: tovara-bake FOLDER [FONT_FOLDER]\n       tovara-bake --icons FOLDER\n", stderr);
        return 2;
    }
    if (argc == 3) Engine::GlyphAtlas::ReadFontsFrom(argv[2]);
    if (!Engine::BakedBitmaps::Bake(argv[1])) {
        std::fprintf(stderr, "tovara-bake: could not write the baked glyphs and pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
