#pragma once
// A picture on a canvas: a sprite drawn over the element's rectangle, tinted
// by the colour. A filled image shows only a part of the sprite, from its
// fill origin, in proportion to its fill amount; patience bars and the
// settings panel's unfolding mask are filled images.
//
// Each image carries its own table of material values (such as
// "_GrayscaleAmount", 0 for normal colours and 1 for grey), which the renderer
// hands to the image's shader.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins, by fill method.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

class Image : public Graphic {
public:
    struct MaterialFloat {
        std::string name;
        float value;
    };

    std::string sprite;    // name of the sprite; empty draws a plain rectangle of the colour
    std::string material;  // name of the material; empty is the default one
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // one of the Origin enums of the fill method
    bool fillClockwise = true;
    bool preserveAspect = false;
    float fillAmount = 1.0f;  // 0..1; read through FillAmount(), which clamps

    float FillAmount() const;
    void SetFillAmount(float value);  // clamped to 0..1

    // The part of the rectangle a renderer fills: the whole for a simple
    // image, the fill amount for a filled one.
    float VisibleFraction() const { return type == ImageType::Filled ? FillAmount() : 1.0f; }

    void SetMaterialFloat(std::string_view name, float value);
    float GetMaterialFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasMaterialFloat(std::string_view name) const;
    const std::vector<MaterialFloat>& MaterialFloats() const { return materialFloats; }

private:
    std::vector<MaterialFloat> materialFloats;
};

}  // namespace Engine
