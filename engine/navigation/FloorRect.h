#pragma once
// An axis-aligned rectangle on the floor plane. Floor coordinates are the
// world's x and z: a glm::vec2 (x, y) here stands for the world point (x, ?, y).
#include <algorithm>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct FloorRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static glm::vec2 ToFloor(const glm::vec3& world) { return {world.x, world.z}; }

    // The floor rectangle enclosing a box of `size` around `center`, given in
    // the space that `toWorld` maps to the world.
    static FloorRect AroundBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size) {
        const glm::vec3 half = size * 0.5f;
        FloorRect rect{glm::vec2(1e30f), glm::vec2(-1e30f)};
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner = center + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                        i & 4 ? half.z : -half.z);
            const glm::vec2 p = ToFloor(glm::vec3(toWorld * glm::vec4(corner, 1.0f)));
            rect.min = glm::min(rect.min, p);
            rect.max = glm::max(rect.max, p);
        }
        return rect;
    }

    FloorRect Inflated(float by) const { return {min - glm::vec2(by), max + glm::vec2(by)}; }
    bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool ContainsStrictly(const glm::vec2& p) const {
        return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y;
    }
    bool IsEmpty() const { return max.x < min.x || max.y < min.y; }
    glm::vec2 ClosestPoint(const glm::vec2& p) const { return glm::clamp(p, min, max); }
};

}  // namespace Engine
