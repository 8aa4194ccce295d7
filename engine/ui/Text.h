#pragma once
// A label on a canvas: a string drawn inside the element's rectangle in the
// graphic's colour, placed by its alignment.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    std::string font;  // name of the font; empty is the default one
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value) { text.assign(value); }
};

}  // namespace Engine
