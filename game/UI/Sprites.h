#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "UI/Sprite.h"

namespace Tovara {

// An authored list of named pictures, such as the icons of the settings switches.
struct Sprites {
    std::vector<Sprite> sprites;

    // The picture of the first entry with that name, or null when none has it.
    const std::string* Find(std::string_view spriteName) const {
        for (const Sprite& entry : sprites)
            if (entry.spriteName == spriteName) return &entry.sprite;
        return nullptr;
    }
};

}  // namespace Tovara
