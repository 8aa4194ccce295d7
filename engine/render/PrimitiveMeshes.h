#pragma once
// Builds the meshes of the primitive shapes in code. Each builder is pure: the
// same arguments give the same mesh. Shared instances come from MeshLibrary.
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveShape.h"

namespace Engine {

class PrimitiveMeshes {
public:
    static constexpr int kDefaultSegments = 24;
    static constexpr int kDefaultCornerSegments = 4;

    static Mesh Build(const PrimitiveShape& shape);

    static Mesh Box(glm::vec3 size);
    static Mesh RoundedBox(glm::vec3 size, float cornerRadius, int cornerSegments);
    static Mesh Plane(float width, float depth, int segments);
    static Mesh Quad(float width, float height);
    static Mesh Sphere(float radius, int segments);
    static Mesh Cylinder(float radius, float height, int segments);
    static Mesh Capsule(float radius, float height, int segments);
    static Mesh Cone(float radius, float height, int segments);
    static Mesh Torus(float majorRadius, float minorRadius, int segments);
};

}  // namespace Engine
