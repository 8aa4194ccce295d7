#pragma once
// How a surface is drawn: a colour, an optional texture (made in code by the
// drawing backend and named here, e.g. "belt") with its offset and scale, an
// emission colour, lighting and blending flags, and float properties by name
// for the backend's shaders. A material may be shared by many renderers; a
// renderer that changes its own look takes an instance first (see
// MeshRenderer::GetMaterial).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, glm::vec4 materialColor = glm::vec4(1.0f))
        : name(std::move(materialName)), color(materialColor) {}

    std::string name;
    glm::vec4 color{1.0f};
    std::string mainTexture;                 // empty: no texture
    glm::vec2 mainTextureOffset{0.0f};       // added to the texture coordinates (a belt scrolls by it)
    glm::vec2 mainTextureScale{1.0f};        // texture repeats per mesh
    glm::vec3 emissionColor{0.0f};           // light the surface gives off itself
    bool lit = true;                         // false: drawn in its colour, ignoring lights
    bool transparent = false;                // blended with what is behind, by colour alpha
    bool doubleSided = false;                // back faces drawn too

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    bool HasFloat(std::string_view property) const;

    struct FloatProperty {
        std::string name;
        float value = 0.0f;
    };
    const std::vector<FloatProperty>& FloatProperties() const { return floats; }

private:
    const FloatProperty* FindFloat(std::string_view property) const;

    std::vector<FloatProperty> floats;
};

}  // namespace Engine
