#pragma once
#include <string>

namespace Tovara {

// A named picture of a picture list: the sprite to draw and the name the game
// looks it up by.
struct Sprite {
    std::string sprite;      // the picture (a sprite name of the renderer)
    std::string spriteName;  // the game's name for it
};

}  // namespace Tovara
