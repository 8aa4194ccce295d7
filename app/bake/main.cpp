// Bakes the glyphs and pictures the game's window would otherwise make on
// its first start, into the folder given, to be shipped with the game.
// Usage: tovara-bake FOLDER
#include <cstdio>

#include "platform/gl/BakedBitmaps.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tovara-bake FOLDER\n", stderr);
        return 2;
    }
    if (!Engine::BakedBitmaps::Bake(argv[1])) {
        std::fprintf(stderr, "tovara-bake: could not write the baked glyphs and pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
