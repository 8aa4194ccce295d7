// Bakes the glyphs and pictures the game's window would otherwise make on
// its first start, into the folder given, to be shipped with the game.
// Usage: tovara-bake FOLDER [FONT_FOLDER]
// FONT_FOLDER: read the fonts from there instead of the system's folders
// (a build that ships fonts of its own bakes with those very files).
#include <cstdio>

#include "platform/gl/BakedBitmaps.h"
#include "platform/gl/GlyphAtlas.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: tovara-bake FOLDER [FONT_FOLDER]\n", stderr);
        return 2;
    }
    if (argc == 3) Engine::GlyphAtlas::ReadFontsFrom(argv[2]);
    if (!Engine::BakedBitmaps::Bake(argv[1])) {
        std::fprintf(stderr, "tovara-bake: could not write the baked glyphs and pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
