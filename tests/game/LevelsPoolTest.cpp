/*
 * These tests cover the life of pooled copies: creation at start-up, lending, growth when a
 * template runs out, return, and refusal of a bad catalogue. Lending and returning also change the
 * level manager's list of lent objects, so both managers are checked together. The ActivationProbe
 * on each copy shows how often it woke and under which parent, which makes the order of steps
 * inside the pool visible.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "LevelsFixture.h"

namespace Tovara {
namespace {

using Testing::ActivationProbe;
using Testing::LevelsFixture;

class PoolTest : public LevelsFixture {
protected:
    // Six copies in total. The sizes differ so that counts tell the templates apart, and -1 shows
    // that a negative id is as good as another. No levels are authored, so the lent list holds
    // just what a test takes itself.
    void SetUp() override {
        LevelsFixture::SetUp();
        AddTemplate(3, 2);
        AddTemplate(7, 1);
        AddTemplate(-1, 3);
    }

    static ActivationProbe& Probe(OPrefabInfo* copy) { return *copy->GetComponent<ActivationProbe>(); }
    Engine::Transform* PoolParent() { return Pool().poolParent; }
};

TEST_F(PoolTest, CreatesEveryCopyInCatalogueOrderInactiveAndNamedAfterItsTemplate) {
    BootLevels();
    const auto& copies = Pool().Copies();
    ASSERT_EQ(copies.size(), 6u);
    const int expected[] = {3, 3, 7, -1, -1, -1};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i]->prefabID, expected[i]);
        EXPECT_FALSE(copies[i]->GetGameObject().ActiveSelf());
        EXPECT_EQ(copies[i]->GetTransform().Parent(), PoolParent());
        // The template names its copies "T3 copy" and so on, so the plain name shows that the pool
        // renames them.
        EXPECT_EQ(copies[i]->GetGameObject().Name(), "T" + std::to_string(expected[i]));
        // An active template's copy ran its creation and first activation.
        EXPECT_EQ(Probe(copies[i]).enables, 1);
    }
    EXPECT_EQ(Pool().IdleCount(), 6u);
    EXPECT_EQ(Pool().IdleCount(-1), 3u);
}

TEST_F(PoolTest, LendingActivatesUnderThePoolThenPlacesUnderTheLevelKeepingTheWorldPose) {
    BootLevels();
    // The two parents are moved apart so that the poses differ. A copy at the pool's origin stands
    // at (5, 0, 0) in the world. Had it kept its local position instead, it would end at (0, 2, 0)
    // under the level.
    PoolParent()->SetLocalPosition({5.0f, 0.0f, 0.0f});
    Levels().levelParent->SetLocalPosition({0.0f, 2.0f, 0.0f});
    OPrefabInfo* copy = Pool().GetFromPool(7);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetGameObject().ActiveSelf());
    // One activation from creation and one from lending.
    EXPECT_EQ(Probe(copy).enables, 2);
    EXPECT_EQ(Probe(copy).parentAtEnable, PoolParent());
    EXPECT_EQ(copy->GetTransform().Parent(), Levels().levelParent);
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(LentIds(), (std::vector<int>{7}));
    EXPECT_EQ(Pool().IdleCount(7), 0u);
}

TEST_F(PoolTest, ARunOutTemplateGrowsByExtendSizeOnceAndLendsTheFirstNewCopy) {
    BootLevels();
    OPrefabInfo* first = Pool().GetFromPool(7);
    // Drops earlier messages, so the comparison below sees just those of this request.
    world->GetLog().ClearCaptured();
    OPrefabInfo* second = Pool().GetFromPool(7);
    EXPECT_NE(second, first);
    EXPECT_EQ(world->GetLog().Captured(),
              (std::vector<std::string>{"No object in pool with id : 7. Extending pool by 2."}));
    ASSERT_EQ(Pool().Copies().size(), 8u);
    // Six copies existed, so the two new ones take indexes 6 and 7, and the lower one is lent
    // first.
    EXPECT_EQ(second, Pool().Copies()[6]);
    EXPECT_EQ(Pool().IdleCount(7), 1u);
    // The spare new copy is lent next, without another extension.
    world->GetLog().ClearCaptured();
    EXPECT_EQ(Pool().GetFromPool(7), Pool().Copies()[7]);
    EXPECT_TRUE(world->GetLog().Captured().empty());
}

TEST_F(PoolTest, ReturnedCopiesComeBackInTheOrderTheyBecameIdleAndActivateAgain) {
    BootLevels();
    OPrefabInfo* a = Pool().GetFromPool(3);
    OPrefabInfo* b = Pool().GetFromPool(3);
    // Returned in the reverse of lending order, so that the order of becoming idle differs from
    // the order of creation.
    Pool().RePoolObject(b);
    Pool().RePoolObject(a);
    EXPECT_FALSE(b->GetGameObject().ActiveSelf());
    EXPECT_EQ(b->GetTransform().Parent(), PoolParent());
    EXPECT_TRUE(Levels().currentObjects.empty());
    EXPECT_EQ(Pool().GetFromPool(3), b);
    EXPECT_EQ(Pool().GetFromPool(3), a);
    // Awake at creation and at two lendings, put to sleep after creation and on one return.
    EXPECT_EQ(Probe(a).enables, 3);
    EXPECT_EQ(Probe(a).disables, 2);
}

// If the second return counted, the same copy would be idle twice and could be lent to two users
// at once.
TEST_F(PoolTest, ACopyReturnedTwiceIsIdleOnceAndLentOnce) {
    BootLevels();
    OPrefabInfo* a = Pool().GetFromPool(7);
    Pool().RePoolObject(a);
    Pool().RePoolObject(a);
    EXPECT_EQ(Pool().IdleCount(7), 1u);
    EXPECT_EQ(Pool().GetFromPool(7), a);
    EXPECT_NE(Pool().GetFromPool(7), a);  // not handed out a second time: the pool grows instead
    EXPECT_EQ(Pool().Copies().size(), 8u);
}

TEST_F(PoolTest, ACopyNotListedAsLentIsStillTakenBack) {
    BootLevels();
    OPrefabInfo* a = Pool().GetFromPool(7);
    // Emptied by hand, so the return cannot rely on finding the copy in the list.
    Levels().currentObjects.clear();
    Pool().RePoolObject(a);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(Pool().IdleCount(7), 1u);
}

TEST_F(PoolTest, ACopyRidingOnAReturnedCopyDoesNotWakeUpWhenItIsReturned) {
    BootLevels();
    OPrefabInfo* plate = Pool().GetFromPool(3);
    OPrefabInfo* item = Pool().GetFromPool(-1);
    // The item now sleeps and wakes with the plate, although its own active flag stays on. On its
    // return it must be switched off before it moves: under the active pool parent with the flag
    // still on, it would wake once more.
    item->GetTransform().SetParent(&plate->GetTransform());
    Pool().RePoolObject(plate);
    const int enables = Probe(item).enables;
    Pool().RePoolObject(item);
    EXPECT_EQ(Probe(item).enables, enables);
    EXPECT_FALSE(item->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(item->GetTransform().Parent(), PoolParent());
}

TEST_F(PoolTest, AnIdTheCatalogueLacksIsAnErrorInsteadOfALoop) {
    BootLevels();
    EXPECT_THROW(Pool().GetFromPool(99), std::out_of_range);
    EXPECT_TRUE(world->GetLog().Contains("No object in pool with id : 99."));
    // Growing cannot help without a template to copy, so the count stays at six.
    EXPECT_EQ(Pool().Copies().size(), 6u);
}

// Catalogue problems that reject the pool at start-up, each with the words
// its message must hold.
struct CatalogueCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture and get what they change as
    // arguments.
    void (*spoil)(LevelsFixture& f, GamePrefabsData& catalogue, int& extendSize);
    const char* message;
};

class PoolRejectionTest : public PoolTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(PoolRejectionTest, IsRefusedAtStartUpWithAMessageNamingTheTemplate) {
    // Must come before the boot, which copies extendSize into the pool and checks the catalogue.
    GetParam().spoil(*this, catalogue, extendSize);
    EXPECT_THROW(BootLevels(), std::runtime_error);
    EXPECT_TRUE(world->GetLog().Contains(GetParam().message)) << GetParam().name;
}

// Entries stand in the order SetUp added them: index 0 is id 3, index 1 is id 7 and index 2 is id
// -1.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, PoolRejectionTest,
    ::testing::Values(
        CatalogueCase{"extend size 0", [](LevelsFixture&, GamePrefabsData&, int& e) { e = 0; }, "extendSize is 0"},
        CatalogueCase{"no template", [](LevelsFixture&, GamePrefabsData& c, int&) { c.PrefabDataList[1].prefab = nullptr; },
                      "Pool template (id 7) has no template object."},
        CatalogueCase{"listed twice",
                      [](LevelsFixture&, GamePrefabsData& c, int&) { c.PrefabDataList.push_back(c.PrefabDataList[0]); },
                      "Pool template \"T3\" (id 3) is listed twice."},
        CatalogueCase{"negative size", [](LevelsFixture&, GamePrefabsData& c, int&) { c.PrefabDataList[2].size = -1; },
                      "Pool template \"T-1\" (id -1) has a negative size"},
        CatalogueCase{"marked with another id",
                      [](LevelsFixture&, GamePrefabsData& c, int&) {
                          // The catalogue exposes a const interface. The casts are valid because
                          // AddTemplate made this entry as a non-const CodeTemplate.
                          const_cast<Testing::CodeTemplate*>(static_cast<const Testing::CodeTemplate*>(c.PrefabDataList[1].prefab))
                              ->markedId = 8;
                      },
                      "Pool template \"T7\" (id 7) makes copies marked with id 8."}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "extend size
        // 0" becomes "extend_size_0".
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace Tovara
