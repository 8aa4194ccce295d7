/*
 * Builds indexed triangles from vertices added beforehand and measures their bounds. AddTriangle
 * reads positions and normals by index, so vertices must come first.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

namespace Engine {

std::uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    positions.push_back(position);
    // The normal must not have zero length, or normalizing it yields no usable direction.
    normals.push_back(glm::normalize(normal));
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    const float scale = std::max({glm::length(positions[b] - positions[a]), glm::length(positions[c] - positions[a]),
                                  glm::length(positions[c] - positions[b])});
    // The cross product grows with the square of the edges, so the limit does too: a right
    // triangle with legs of 0.01 gives 0.0001 against about 2e-10 and is kept, however small.
    if (glm::length(face) <= 1e-6f * scale * scale) return;
    if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Splits along the diagonal a-c; each half is checked and turned on its own.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

glm::vec3 Mesh::BoundsMin() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 low = positions.front();
    for (const glm::vec3& p : positions) low = glm::min(low, p);
    return low;
}

glm::vec3 Mesh::BoundsMax() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 high = positions.front();
    for (const glm::vec3& p : positions) high = glm::max(high, p);
    return high;
}

}  // namespace Engine
