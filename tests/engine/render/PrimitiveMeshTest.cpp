/*
 * Checks generated primitive meshes by geometry instead of by stored vertex lists. Closed shapes
 * go through three helpers, for array consistency, centred bounds and a surface without gaps, and
 * their volume is then compared with the exact solid. Flat shapes enclose nothing, so their area
 * and facing are measured instead. The remaining tests cover texture direction on boxes, and the
 * library through which renderers with equal shapes share one mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

namespace {

using Engine::Mesh;
using Engine::PrimitiveMeshes;
using Engine::PrimitiveShape;

constexpr float kPi = glm::pi<float>();

struct ClosedCase {
    const char* label;
    PrimitiveShape shape;
    float volume;  // of the exact solid
};

// Splits the solid into an inner box, six slabs of thickness r, twelve quarter cylinders that add
// up to one full cylinder per axis, and eight corners that add up to one sphere. For size (2, 1,
// 3) and r = 0.25 the inner box is (1.5, 0.5, 2.5), giving 1.875 + 2.875 + 0.884 + 0.065, about
// 5.70. The radius must not exceed half the shortest side, or the inner box turns negative.
float RoundedBoxVolume(glm::vec3 size, float r) {
    const glm::vec3 in = size - glm::vec3(2.0f * r);
    return in.x * in.y * in.z + 2.0f * r * (in.x * in.y + in.y * in.z + in.x * in.z) +
           kPi * r * r * (in.x + in.y + in.z) + 4.0f / 3.0f * kPi * r * r * r;
}

// The capsule's height includes its caps: 3.0 less two radii of 0.5 leaves a straight part of 2.0,
// and the caps together make one sphere.
const std::vector<ClosedCase> kClosed = {
    {"box", PrimitiveShape::Box({2, 1, 3}), 6.0f},
    {"rounded box", PrimitiveShape::RoundedBox({2, 1, 3}, 0.25f), RoundedBoxVolume({2, 1, 3}, 0.25f)},
    {"sphere", PrimitiveShape::Sphere(0.5f), 4.0f / 3.0f * kPi * 0.125f},
    {"cylinder", PrimitiveShape::Cylinder(0.5f, 2.0f), kPi * 0.25f * 2.0f},
    {"capsule", PrimitiveShape::Capsule(0.5f, 3.0f), kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f},
    {"cone", PrimitiveShape::Cone(1.0f, 2.0f), kPi * 2.0f / 3.0f},
    {"torus", PrimitiveShape::Torus(1.0f, 0.25f), 2.0f * kPi * kPi * 1.0f * 0.0625f},
};

// Sums the signed tetrahedra between the origin and each triangle. Parts outside the solid cancel
// out, so the result is right only for a closed mesh, and it is positive when the triangles wind
// so that FaceNormal points outwards.
float SignedVolume(const Mesh& m) {
    double volume = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

// The direction comes from the vertex order alone, not from the stored normals. A triangle without
// area gives NaN, which fails the comparison in ExpectWellFormed.
glm::vec3 FaceNormal(const Mesh& m, std::size_t t) {
    const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

// Vertex arrays line up, indices are in range, normals are unit length and
// agree with the faces they belong to.
void ExpectWellFormed(const Mesh& m) {
    // A failed ASSERT leaves only this helper, and the calling test carries on. The size and range
    // checks come first because the last loop reads positions and normals through the indices.
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.VertexCount());
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    for (const glm::vec2& uv : m.uvs) {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1.0f + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1.0f + 1e-5f);
    }
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 face = FaceNormal(m, t);
        // 0.5 is the cosine of 60 degrees: smooth normals on a coarse curve may lean away from the
        // flat face by that much, but a flipped triangle still fails.
        for (std::size_t k = 0; k < 3; ++k) EXPECT_GT(glm::dot(face, m.normals[m.indices[t + k]]), 0.5f) << t;
    }
}

void ExpectBounds(const Mesh& m, glm::vec3 size) {
    const glm::vec3 low = m.BoundsMin(), high = m.BoundsMax();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(high[axis] - low[axis], size[axis], 1e-4f) << axis;
        EXPECT_NEAR(high[axis] + low[axis], 0.0f, 1e-4f) << axis;  // centred
    }
}

// Every edge, found by its end positions, borders exactly two triangles that
// run along it in opposite directions: the surface is closed and its
// triangles all face the same way.
void ExpectClosedAndOriented(const Mesh& m) {
    // Positions are rounded to steps of 1e-4, so 0.25 becomes 2500. Vertices repeated at one place
    // for a different normal or texture coordinate thus count as one point; comparing indices
    // would report a gap at every such seam.
    auto key = [](glm::vec3 p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(glm::vec3()));
    std::map<std::pair<Key, Key>, int> directed;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k) {
            const Key from = key(m.positions[m.indices[t + k]]);
            const Key to = key(m.positions[m.indices[t + (k + 1) % 3]]);
            // Triangles collapsed to a line, as could arise at a pole or a tip, have to be left
            // out by the builder.
            ASSERT_NE(from, to) << "degenerate triangle " << t;
            ++directed[{from, to}];
        }
    for (const auto& [edge, count] : directed) {
        // A count of 2 means two triangles run along the edge the same way, so one is flipped or
        // doubled. A missing reverse edge means a hole.
        EXPECT_EQ(count, 1);
        auto reverse = directed.find({edge.second, edge.first});
        ASSERT_NE(reverse, directed.end());
        EXPECT_EQ(reverse->second, 1);
    }
}

TEST(PrimitiveMeshTest, ClosedShapesAreWellFormedClosedAndOutwardFacing) {
    for (const ClosedCase& c : kClosed) {
        SCOPED_TRACE(c.label);
        const Mesh m = PrimitiveMeshes::Build(c.shape);
        ExpectWellFormed(m);
        ExpectBounds(m, c.shape.size);
        ExpectClosedAndOriented(m);
        // Outward faces give a positive volume; the default tessellation loses
        // a few per cent (most for the torus, a 12-sided tube).
        const float volume = SignedVolume(m);
        EXPECT_GT(volume, 0.93f * c.volume);
        // The sharp box reaches its exact volume, so equality must pass, with a little room for
        // rounding.
        EXPECT_LE(volume, c.volume * 1.0001f);
    }
}

TEST(PrimitiveMeshTest, FinerTessellationComesCloserToTheSolid) {
    for (const ClosedCase& c : kClosed) {
        // A sharp box is exact already, so no tessellation could come strictly closer.
        if (c.shape.kind == Engine::PrimitiveKind::Box) continue;
        SCOPED_TRACE(c.label);
        PrimitiveShape coarse = c.shape, fine = c.shape;
        // The copies leave the shared table alone. Rounded boxes go from 1 to 8 segments where the
        // other shapes go from 8 to 64.
        coarse.segments = c.shape.kind == Engine::PrimitiveKind::RoundedBox ? 1 : 8;
        fine.segments = c.shape.kind == Engine::PrimitiveKind::RoundedBox ? 8 : 64;
        const Mesh a = PrimitiveMeshes::Build(coarse), b = PrimitiveMeshes::Build(fine);
        EXPECT_GT(b.VertexCount(), a.VertexCount());
        // The differences need no absolute value because a tessellated shape stays below the exact
        // volume and approaches it from there.
        EXPECT_LT(c.volume - SignedVolume(b), c.volume - SignedVolume(a));
        EXPECT_NEAR(SignedVolume(b), c.volume, 0.01f * c.volume);
    }
}

TEST(PrimitiveMeshTest, BoxHasFourVerticesAndTwoTrianglesPerFace) {
    const Mesh m = PrimitiveMeshes::Box({1, 1, 1});
    // Each of the 8 corners appears three times, once per adjoining face, because every face needs
    // its own normal there: 8 * 3 = 24.
    EXPECT_EQ(m.VertexCount(), 24u);
    EXPECT_EQ(m.TriangleCount(), 12u);
}

// ExpectClosedAndOriented cannot be used here, since the edges along the border have a triangle on
// one side only.
TEST(PrimitiveMeshTest, FlatShapesFaceTheirSideAndCoverTheirArea) {
    struct FlatCase {
        const char* label;
        PrimitiveShape shape;
        glm::vec3 facing;
        float area;
    };
    const std::vector<FlatCase> cases = {
        {"plane", PrimitiveShape::Plane(10, 4), {0, 1, 0}, 40.0f},
        {"subdivided plane", PrimitiveShape::Plane(2, 3, 5), {0, 1, 0}, 6.0f},
        {"quad", PrimitiveShape::Quad(2, 0.5f), {0, 0, -1}, 1.0f},
    };
    for (const FlatCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Mesh m = PrimitiveMeshes::Build(c.shape);
        ExpectWellFormed(m);
        ExpectBounds(m, c.shape.size);
        float area = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                            d = m.positions[m.indices[t + 2]];
            const glm::vec3 cross = glm::cross(b - a, d - a);
            EXPECT_GT(glm::dot(glm::normalize(cross), c.facing), 0.999f);
            // Half the length of the cross product is the triangle's area, so the 2 by 3 plane
            // must sum to 6 however finely it is divided.
            area += 0.5f * glm::length(cross);
        }
        EXPECT_NEAR(area, c.area, 1e-4f);
    }
}

// Which way the texture runs on each face of a box: v along depth on the top
// (as on a plane, so a texture scrolled along v moves forwards on a belt) and
// upwards on the sides. Checked from the texture coordinates' change along
// the face's vertices, for sharp and rounded boxes alike.
TEST(PrimitiveMeshTest, BoxTexturesRunLikeAPlanesOnTopAndUpwardsOnTheSides) {
    // The axes are indices into a position, 0 for x, 1 for y and 2 for z. The top face's 0 and 2
    // mean that u follows x and v follows z.
    struct Face {
        glm::vec3 normal;
        int uAxis, vAxis;
    };
    const std::vector<Face> faces = {{{0, 1, 0}, 0, 2}, {{0, -1, 0}, 0, 2}, {{1, 0, 0}, 2, 1},
                                     {{-1, 0, 0}, 2, 1}, {{0, 0, 1}, 0, 1}, {{0, 0, -1}, 0, 1}};
    const glm::vec3 size(2, 1, 3);
    for (const PrimitiveShape& shape :
         {PrimitiveShape::Box(size), PrimitiveShape::RoundedBox(size, 0.25f), PrimitiveShape::Plane(2, 3)}) {
        const Mesh m = PrimitiveMeshes::Build(shape);
        for (const Face& face : faces) {
            if (shape.kind == Engine::PrimitiveKind::Plane && face.normal.y <= 0) continue;  // one face only
            SCOPED_TRACE(::testing::Message() << m.name << " face " << face.normal.x << face.normal.y << face.normal.z);
            int checked = 0;
            for (std::size_t i = 0; i < m.VertexCount(); ++i) {
                // Keeps only vertices whose normal lies within about 2.6 degrees of the face's,
                // which leaves out the curved edges of the rounded box.
                if (glm::dot(m.normals[i], face.normal) < 0.999f) continue;
                const glm::vec3 p = m.positions[i];
                // Coordinates are measured against the full size, also on a rounded box: its flat
                // top ends at x = 0.75, where u is 0.75 / 2 + 0.5 = 0.875, not 1. Opposite faces
                // share the same axes and signs, so u is not mirrored between them.
                EXPECT_NEAR(m.uvs[i].x, p[face.uAxis] / size[face.uAxis] + 0.5f, 1e-4f);
                EXPECT_NEAR(m.uvs[i].y, p[face.vAxis] / size[face.vAxis] + 0.5f, 1e-4f);
                ++checked;
            }
            // Without this, a face that matched no vertices would pass unnoticed.
            EXPECT_GE(checked, 4);
        }
    }
}

TEST(PrimitiveMeshTest, RoundedBoxWithoutRadiusIsABox) {
    const Mesh m = PrimitiveMeshes::Build(PrimitiveShape::RoundedBox({1, 2, 3}, 0.0f));
    EXPECT_EQ(m.TriangleCount(), 12u);
    EXPECT_NEAR(SignedVolume(m), 6.0f, 1e-4f);
}

TEST(PrimitiveMeshTest, LibrarySharesOneMeshPerShape) {
    Engine::World world;
    auto& library = world.System<Engine::MeshLibrary>();
    const auto sphere = library.Get(PrimitiveShape::Sphere(0.5f));
    EXPECT_EQ(library.Get(PrimitiveShape::Sphere(0.5f)), sphere);
    EXPECT_NE(library.Get(PrimitiveShape::Sphere(0.6f)), sphere);
    // The segment count is part of what identifies a shape, just like the radius, so these three
    // requests leave three meshes.
    EXPECT_NE(library.Get(PrimitiveShape::Sphere(0.5f, 8)), sphere);
    EXPECT_EQ(library.ShapeCount(), 3u);

    auto& a = world.CreateObject("a").AddComponent<Engine::MeshRenderer>(PrimitiveShape::Sphere(0.5f));
    auto& b = world.CreateObject("b").AddComponent<Engine::MeshRenderer>();
    // A shape set later goes through the same library as one given at creation, so the count does
    // not grow.
    b.SetShape(PrimitiveShape::Sphere(0.5f));
    EXPECT_EQ(a.GetMesh(), sphere.get());
    EXPECT_EQ(b.GetMesh(), sphere.get());
    EXPECT_EQ(library.ShapeCount(), 3u);
}

TEST(PrimitiveMeshTest, LibraryKeepsNamedMeshes) {
    Engine::World world;
    auto& library = world.System<Engine::MeshLibrary>();
    EXPECT_EQ(library.Find("face"), nullptr);
    const auto first = library.Add("face", PrimitiveMeshes::Quad(1, 1));
    EXPECT_EQ(library.Find("face"), first);
    // The library's key is separate from the mesh's own name, which Add leaves as it was.
    EXPECT_EQ(first->name, "Quad");
    const auto second = library.Add("face", PrimitiveMeshes::Box({1, 1, 1}));
    EXPECT_EQ(library.Find("face"), second);
    EXPECT_EQ(first->TriangleCount(), 2u);  // holders of the old mesh keep it
}

TEST(PrimitiveMeshTest, ShapeOnAnInactiveObjectResolvesWhenItFirstWakes) {
    Engine::World world;
    auto& object = world.CreateObject("sleeper");
    // This has to come before AddComponent; on an active object the mesh would be there at once.
    object.SetActive(false);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>(PrimitiveShape::Cylinder());
    EXPECT_EQ(renderer.GetMesh(), nullptr);
    object.SetActive(true);
    ASSERT_NE(renderer.GetMesh(), nullptr);
    EXPECT_EQ(renderer.GetMesh(), world.System<Engine::MeshLibrary>().Get(PrimitiveShape::Cylinder()).get());
    // On an active object a new shape takes effect right away, without a Step.
    renderer.SetShape(PrimitiveShape::Box());
    EXPECT_EQ(renderer.GetMesh()->TriangleCount(), 12u);
}

}  // namespace
