#pragma once
// Vertex data of one mesh, kept on the CPU; a drawing backend uploads it once.
// Triangles wind so that cross(b - a, c - a) points out of the surface, which
// in this left-handed world (x right, y up, z forward) is clockwise as seen
// from outside.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Engine {

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position, unit length
    std::vector<glm::vec2> uvs;      // one per position
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Appends a vertex and returns its index.
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    // Appends a triangle, turned if needed so that it faces the way its
    // vertex normals point; a triangle without area is left out.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles over the corners a, b, c, d taken in order around the quad.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    // Axis-aligned bounds of the positions (both zero for an empty mesh).
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

}  // namespace Engine
