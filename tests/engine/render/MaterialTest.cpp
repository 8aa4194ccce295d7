/*
 * Pins down which material a renderer draws with. It uses the shared one it was given until
 * GetMaterial makes it a copy of its own, and plain white when it has neither. The fixture builds
 * renderers in a fresh world for each test, and the tests compare addresses as well as values,
 * since that tells sharing from copying. The last two tests cover float properties kept by name
 * and the library that keeps materials by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace {

using Engine::Material;
using Engine::MeshRenderer;
using Engine::PrimitiveShape;

class MaterialTest : public ::testing::Test {
protected:
    MeshRenderer& MakeRenderer(const char* name, std::shared_ptr<Material> material) {
        return world.CreateObject(name).AddComponent<MeshRenderer>(PrimitiveShape::Box(), std::move(material));
    }

    Engine::World world;
};

TEST_F(MaterialTest, ARenderersOwnInstanceLeavesTheSharedMaterialAndOtherRenderersAlone) {
    auto belt = std::make_shared<Material>("belt", glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
    belt->mainTexture = "belt";
    belt->SetFloat("_Glossiness", 0.3f);
    MeshRenderer& scrolling = MakeRenderer("scrolling", belt);
    MeshRenderer& still = MakeRenderer("still", belt);

    // The first call makes the copy, so the shared material has to be fully set up before it.
    Material& own = scrolling.GetMaterial();
    EXPECT_EQ(&scrolling.GetMaterial(), &own);  // made once
    EXPECT_EQ(own.mainTexture, "belt");         // copied from the shared one
    EXPECT_FLOAT_EQ(own.GetFloat("_Glossiness"), 0.3f);
    own.mainTextureOffset = {0.0f, 8.0f};
    own.color = {1, 0, 0, 1};

    EXPECT_EQ(&scrolling.DrawMaterial(), &own);
    EXPECT_EQ(&still.DrawMaterial(), belt.get());
    EXPECT_EQ(belt->mainTextureOffset, glm::vec2(0.0f));
    EXPECT_EQ(still.DrawMaterial().color, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));

    // A change to the shared material reaches renderers without an instance only.
    belt->mainTextureScale = {2.0f, 2.0f};
    EXPECT_EQ(still.DrawMaterial().mainTextureScale, glm::vec2(2.0f));
    // The copy was made while the scale was still 1, and nothing links it back to the shared
    // material afterwards.
    EXPECT_EQ(scrolling.DrawMaterial().mainTextureScale, glm::vec2(1.0f));
}

TEST_F(MaterialTest, SettingTheSharedMaterialDropsTheInstance) {
    auto wood = std::make_shared<Material>("wood");
    auto metal = std::make_shared<Material>("metal");
    MeshRenderer& renderer = MakeRenderer("table", wood);
    // The call is needed to create the instance; without it there would be nothing for
    // SetSharedMaterial to drop.
    renderer.GetMaterial().color = {0, 1, 0, 1};
    ASSERT_TRUE(renderer.HasMaterialInstance());
    renderer.SetSharedMaterial(metal);
    EXPECT_FALSE(renderer.HasMaterialInstance());
    EXPECT_EQ(&renderer.DrawMaterial(), metal.get());
}

TEST_F(MaterialTest, RendererWithoutMaterialDrawsPlainWhiteAndCanStillTakeAnInstance) {
    MeshRenderer& renderer = MakeRenderer("bare", nullptr);
    EXPECT_EQ(renderer.DrawMaterial().color, glm::vec4(1.0f));
    EXPECT_TRUE(renderer.DrawMaterial().lit);
    renderer.GetMaterial().color = {0, 0, 1, 1};
    EXPECT_EQ(renderer.DrawMaterial().color, glm::vec4(0, 0, 1, 1));
    // A second bare renderer is still white, so the blue went into the first one's instance and
    // not into a default they share.
    EXPECT_EQ(MakeRenderer("other", nullptr).DrawMaterial().color, glm::vec4(1.0f));
}

TEST_F(MaterialTest, FloatPropertiesAreKeptByName) {
    Material m("grey");
    EXPECT_FALSE(m.HasFloat("_GrayscaleAmount"));
    EXPECT_FLOAT_EQ(m.GetFloat("_GrayscaleAmount", 0.5f), 0.5f);
    m.SetFloat("_GrayscaleAmount", 1.0f);
    m.SetFloat("_Other", 2.0f);
    m.SetFloat("_GrayscaleAmount", 0.0f);
    EXPECT_TRUE(m.HasFloat("_GrayscaleAmount"));
    // A stored 0 wins over the fallback of 0.5: what counts is whether the name was set, not its
    // value.
    EXPECT_FLOAT_EQ(m.GetFloat("_GrayscaleAmount", 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Other"), 2.0f);
    EXPECT_EQ(m.FloatProperties().size(), 2u);
}

TEST_F(MaterialTest, LibraryHandsOutOneMaterialPerName) {
    auto& library = world.System<Engine::MaterialLibrary>();
    // Find only looks and gives null for an unknown name, while Get creates the material, so this
    // check has to come first.
    EXPECT_EQ(library.Find("wall"), nullptr);
    const auto wall = library.Get("wall");
    EXPECT_EQ(library.Get("wall"), wall);
    EXPECT_EQ(library.Find("wall"), wall);
    EXPECT_EQ(wall->name, "wall");

    // Add puts a new object under the name instead of writing into the old one, so the count stays
    // at 1.
    const auto replaced = library.Add(Material("wall", {1, 0, 0, 1}));
    EXPECT_NE(replaced, wall);
    EXPECT_EQ(library.Find("wall"), replaced);
    EXPECT_EQ(library.All().size(), 1u);
    EXPECT_EQ(wall->color, glm::vec4(1.0f));  // old holders keep theirs
}

}  // namespace
