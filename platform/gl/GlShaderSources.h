#pragma once
// The renderer's shaders, written in the common subset of GLSL 3.30 and
// GLSL ES 3.00 (GlProgram adds the version line and the variant's defines).
// A software rasteriser pays for every instruction of every branch on every
// pixel, so each feature is a define and each variant is compiled alone:
//   mesh    TEXTURED, SHADOWED (SHADOW_TAPS 1 or 4). Light is worked out per
//           vertex (exact on the flat faces of primitive art under a
//           directional light); the fragment adds the shadow and texture.
//   shadow  depth only, from the light.
//   quad    SPRITE, SHAPE (rounded rectangle by distance), GLYPH (signed
//           distance field) or OUTLINED_GLYPH (the same with a dark rim, for
//           texts standing in the world), each optionally RADIAL (a radial
//           fill) and GRAY.
//           Colours arrive premultiplied by alpha and leave that way.
//   stretch the scene drawn at a smaller size, over the whole window.
namespace Engine::GlShaderSources {

// Per vertex: position, normal, uv. Per instance: the model matrix, colour,
// emission with flags (1 lit, 2 double-sided) and the texture's scale and offset.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUvTransform;
uniform mat4 uViewProj;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity; black without a light
uniform vec3 uAmbient;
out vec4 vAmbient;  // ambient light, and the alpha; untextured, the emission too
out vec3 vDirect;
#ifdef TEXTURED
out vec3 vEmission;
out vec2 vUv;
#endif
#ifdef SHADOWED
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vShadow;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse transpose of a rotation-and-scale matrix, without an inverse.
    vec3 squared = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                        dot(model[2].xyz, model[2].xyz));
    vec3 normal = normalize(mat3(model) * (aNormal / max(squared, vec3(1e-8))));
    float flags = iEmission.a + 0.5;
    if (mod(flags, 2.0) >= 1.0) {
        float facing = dot(normal, -uLightDirection);
        if (flags >= 2.0) facing = abs(facing);
        vAmbient.rgb = iColor.rgb * uAmbient * (0.9 + 0.2 * normal.y);
        vDirect = iColor.rgb * uLightColor * max(facing, 0.0);
    } else {
        vAmbient.rgb = iColor.rgb;
        vDirect = vec3(0.0);
    }
    vAmbient.a = iColor.a;
#ifdef TEXTURED
    vEmission = iEmission.rgb;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
#else
    vAmbient.rgb += iEmission.rgb;
#endif
#ifdef SHADOWED
    vShadow = (uLightViewProj * vec4(world.xyz + normal * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec4 vAmbient;
in vec3 vDirect;
#ifdef TEXTURED
in vec3 vEmission;
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uShadowStrength;  // how much of the direct light a shadow takes
float Lit() {
#if SHADOW_TAPS > 1
    vec2 o = uShadowTexel * 0.75;
    float s = 0.25 * (texture(uShadowMap, vec3(vShadow.xy + vec2(-o.x, -o.y), vShadow.z)) +
                      texture(uShadowMap, vec3(vShadow.xy + vec2(o.x, -o.y), vShadow.z)) +
                      texture(uShadowMap, vec3(vShadow.xy + vec2(-o.x, o.y), vShadow.z)) +
                      texture(uShadowMap, vec3(vShadow.xy + vec2(o.x, o.y), vShadow.z)));
#else
    float s = texture(uShadowMap, vShadow);
#endif
    // Outside the map nothing is known to be in shadow.
    vec3 inside = step(vec3(0.0), vShadow) * step(vShadow, vec3(1.0));
    return mix(1.0, s, inside.x * inside.y * inside.z);
}
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef SHADOWED
    vec3 light = vAmbient.rgb + vDirect * (1.0 - uShadowStrength * (1.0 - Lit()));
#else
    vec3 light = vAmbient.rgb + vDirect;
#endif
#ifdef TEXTURED
    light = light * texture(uTexture, vUv).rgb + vEmission;
#endif
    fragColor = vec4(light, vAmbient.a);
}
)";

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// aShape: x unused, y the corner radius, zw half the rectangle's size (both
// in the element's own units). aLocal runs from 0 to 1 across the whole
// rectangle. aFill: xy the centre of a radial fill in aLocal units, z its
// start angle, w its signed sweep in radians. aGray: how grey (0 to 1).
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in float aGray;
uniform mat4 uViewProj;
out vec4 vColor;
#if defined(OUTLINED_GLYPH)
#define GLYPH
#endif
#if defined(SPRITE) || defined(GLYPH)
out vec2 vUv;
#endif
#if defined(SHAPE) || defined(RADIAL)
out vec2 vLocal;
out vec4 vShape;
#endif
#ifdef RADIAL
out vec4 vFill;
#endif
#ifdef GRAY
out float vGray;
#endif
void main() {
    vColor = aColor;
#if defined(SPRITE) || defined(GLYPH)
    vUv = aUv;
#endif
#if defined(SHAPE) || defined(RADIAL)
    vLocal = aLocal;
    vShape = aShape;
#endif
#ifdef RADIAL
    vFill = aFill;
#endif
#ifdef GRAY
    vGray = aGray;
#endif
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
in vec4 vColor;
#if defined(OUTLINED_GLYPH)
#define GLYPH
#endif
#if defined(SPRITE) || defined(GLYPH)
in vec2 vUv;
#endif
#if defined(SHAPE) || defined(RADIAL)
in vec2 vLocal;
in vec4 vShape;
#endif
#ifdef RADIAL
in vec4 vFill;
#endif
#ifdef GRAY
in float vGray;
#endif
#ifdef SPRITE
uniform sampler2D uSprites;  // premultiplied colours
#endif
#ifdef GLYPH
uniform sampler2D uGlyphs;   // signed distances, 0.5 on the outline
#endif
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = vColor;
#ifdef SPRITE
    color *= texture(uSprites, vUv);
#endif
#ifdef SHAPE
    vec2 halfSize = vShape.zw;
    vec2 p = (vLocal - 0.5) * 2.0 * halfSize;
    float r = min(vShape.y, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    color *= clamp(0.5 - d / max(fwidth(d), 1e-5), 0.0, 1.0);
#endif
#ifdef GLYPH
    float dist = texture(uGlyphs, vUv).r;
    float w = max(fwidth(dist) * 0.6, 1e-3);
#ifdef OUTLINED_GLYPH
    // The letter over a rim of a third of its colour's brightness.
    vec4 rim = vec4(color.rgb * 0.3, color.a);
    color = mix(rim, color, smoothstep(0.5 - w, 0.5 + w, dist)) * smoothstep(0.32 - w, 0.32 + w, dist);
#else
    color *= smoothstep(0.5 - w, 0.5 + w, dist);
#endif
#endif
#ifdef RADIAL
    vec2 d2 = (vLocal - vFill.xy) * vShape.zw;
    float turned = (atan(d2.y, d2.x) - vFill.z) * sign(vFill.w);
    color *= step(mod(turned, 6.28318530718), abs(vFill.w) + 1e-4);
#endif
#ifdef GRAY
    color.rgb = mix(color.rgb, vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), vGray);
#endif
    fragColor = color;
}
)";

// A rectangle over the whole window, its corners from the vertex index, and
// nothing but a texture read of an interpolated coordinate: a software
// rasteriser fills such an axis-aligned rectangle on its fast path for
// copies, several times cheaper than shading each pixel.
inline constexpr const char* kStretchVertex = R"(
layout(location = 0) in vec2 aCorner;  // in fractions of the window
out vec2 vTexel;
void main() {
    vTexel = aCorner;
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kStretchFragment = R"(
uniform sampler2D uScene;
in vec2 vTexel;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uScene, vTexel); }
)";

}  // namespace Engine::GlShaderSources
