// Boxes, planes, quads, spheres, cylinders and cones of any size are drawn as
// one unit mesh stretched by the instance matrix, so that all of a kind share
// an instanced draw; the stretched mesh must be the authored shape exactly.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "OffscreenPlatform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "platform/demo/DemoScene.h"
#include "platform/gl/GlLodMeshes.h"
#include "platform/sdl/DesktopLoop.h"

namespace {

using Engine::PrimitiveShape;

TEST(UnitMesh, AStretchedUnitMeshIsTheAuthoredShape) {
    const PrimitiveShape shapes[] = {
        PrimitiveShape::Box({0.4f, 1.5f, 2.5f}),    PrimitiveShape::Plane(12.0f, 7.0f, 3),
        PrimitiveShape::Quad(2.0f, 0.5f),           PrimitiveShape::Sphere(0.35f, 16),
        PrimitiveShape::Cylinder(0.3f, 0.05f, 20),  PrimitiveShape::Cone(0.6f, 1.8f, 12),
    };
    Engine::GlLodMeshes lods;
    for (const PrimitiveShape& shape : shapes) {
        const std::optional<glm::vec3> stretch = Engine::GlLodMeshes::UnitScale(shape);
        ASSERT_TRUE(stretch) << static_cast<int>(shape.kind);
        const Engine::Mesh authored = Engine::PrimitiveMeshes::Build(shape);
        const std::shared_ptr<const Engine::Mesh> unit = lods.UnitForScreen(shape, 0.0f);
        ASSERT_EQ(unit->VertexCount(), authored.VertexCount()) << static_cast<int>(shape.kind);
        ASSERT_EQ(unit->indices, authored.indices);
        // Normals go through the inverse transpose, as the mesh shader does.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(glm::scale(glm::mat4(1.0f), *stretch))));
        for (std::size_t v = 0; v < authored.VertexCount(); ++v) {
            const glm::vec3 position = unit->positions[v] * *stretch;
            EXPECT_LT(glm::length(position - authored.positions[v]), 1e-5f) << static_cast<int>(shape.kind) << " #" << v;
            const glm::vec3 normal = glm::normalize(normalMatrix * unit->normals[v]);
            EXPECT_GT(glm::dot(normal, authored.normals[v]), 0.9999f) << static_cast<int>(shape.kind) << " #" << v;
            EXPECT_EQ(unit->uvs[v], authored.uvs[v]);
        }
    }
}

TEST(UnitMesh, ShapesThatDoNotStretchExactlyKeepTheirOwnMeshes) {
    const PrimitiveShape shapes[] = {
        PrimitiveShape::RoundedBox({1.0f, 0.5f, 2.0f}, 0.1f), PrimitiveShape::Capsule(0.3f, 1.6f),
        PrimitiveShape::Torus(0.4f, 0.1f), PrimitiveShape::Box({1.0f, 0.0f, 1.0f}),
        PrimitiveShape::Sphere(0.0f),
    };
    for (const PrimitiveShape& shape : shapes)
        EXPECT_FALSE(Engine::GlLodMeshes::UnitScale(shape)) << static_cast<int>(shape.kind);
}

TEST(UnitMesh, SmallUnitMeshesGetFewerSegmentsAsTheirSizeOnScreenShrinks) {
    Engine::GlLodMeshes lods;
    const PrimitiveShape plate = PrimitiveShape::Cylinder(0.3f, 0.05f, 32);
    const auto near = lods.UnitForScreen(plate, 400.0f);  // 120 pixels across
    const auto far = lods.UnitForScreen(plate, 20.0f);    // 6 pixels across
    EXPECT_LT(far->VertexCount(), near->VertexCount());
    EXPECT_EQ(near->VertexCount(), lods.UnitForScreen(PrimitiveShape::Cylinder(0.3f, 0.05f, 32), 0.0f)->VertexCount());
}

TEST(UnitMesh, BoxesAndSpheresOfManySizesShareOneDrawEach) {
    auto platform = PlatformTest::OpenPlatform();
    ASSERT_TRUE(platform);
    {
        Engine::World world(1);
        Engine::DemoScene::Build(world);
        platform->Attach(world);
        Engine::DesktopLoop loop(*platform, world);
        ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
        const Engine::GlFrameStats before = platform->Renderer().Stats();

        auto material = std::make_shared<Engine::Material>("Crate", glm::vec4(0.8f, 0.5f, 0.3f, 1.0f));
        for (int i = 0; i < 20; ++i) {
            // Bounding radii in one class of the draw order (0.25 to 0.5)
            // and spheres as coarse as they get, so that neither the order
            // nor the level of detail parts them.
            const float size = 0.34f + 0.01f * static_cast<float>(i);
            Engine::GameObject& crate = world.CreateObject("Crate");
            crate.GetTransform().SetLocalPosition(glm::vec3(-3.0f + 0.6f * (i % 10), 0.3f, 2.0f + 0.6f * (i / 10)));
            crate.AddComponent<Engine::MeshRenderer>(PrimitiveShape::Box(glm::vec3(size, 0.5f * size, size)), material);
            Engine::GameObject& ball = world.CreateObject("Ball");
            ball.GetTransform().SetLocalPosition(glm::vec3(-3.0f + 0.6f * (i % 10), 0.8f, 2.0f + 0.6f * (i / 10)));
            ball.AddComponent<Engine::MeshRenderer>(PrimitiveShape::Sphere(0.5f * size, 6), material);
        }
        ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
        const Engine::GlFrameStats busy = platform->Renderer().Stats();
        EXPECT_EQ(busy.instances, before.instances + 40);
        EXPECT_LE(busy.meshDraws, before.meshDraws + 2);
        EXPECT_LE(busy.shadowDraws, before.shadowDraws + 2);
        platform->Detach(world);
    }
    PlatformTest::ExpectNoLeaks();  // while the driver is loaded
}

}  // namespace
