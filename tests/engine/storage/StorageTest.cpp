/*
 * Checks how a World's storage system joins a preference store to a data folder and to the frame
 * loop. The store starts in memory; Open points it at prefs.json in the folder, and from then on
 * changes gather until a Step ends, Commit is called or the World is destroyed. Opening in order
 * to clear gives access to the folder without reading or writing the store. What was saved is
 * checked through a second World or by reading the files directly.
 */
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"

namespace {

TEST(Storage, StartsInMemoryAndOpensTheStoreInsideTheDataFolder) {
    TestSupport::TemporaryFolder root{"storage"};
    Engine::World world;
    world.GetLog().echo = false;
    auto& storage = world.System<Engine::Storage>();
    // The system is made on the first request and shared afterwards, so each caller works on the
    // same store.
    EXPECT_EQ(&storage, &world.System<Engine::Storage>());
    EXPECT_FALSE(storage.IsOpen());
    EXPECT_EQ(storage.Folder(), nullptr);
    EXPECT_TRUE(storage.Prefs().File().empty());
    storage.Prefs().SetInt("currentLevel", 9);

    storage.Open(root / "game");
    ASSERT_TRUE(storage.IsOpen());
    ASSERT_NE(storage.Folder(), nullptr);
    EXPECT_TRUE(storage.Folder()->IsOwned());
    EXPECT_EQ(storage.Prefs().File(), root / "game" / "prefs.json");
    EXPECT_FALSE(storage.Prefs().HasKey("currentLevel")) << "the in-memory values are not carried over";
    storage.Prefs().SetInt("currentLevel", 2);
    world.Step(1.0f / 60.0f);  // the frame's changes reach the disk at its end

    // The first World is still alive here, so the value read back can have been written just by
    // its Step, not by its destruction.
    Engine::World next;
    next.GetLog().echo = false;
    auto& reopened = next.System<Engine::Storage>();
    reopened.Open(root / "game");
    EXPECT_EQ(reopened.Prefs().GetInt("currentLevel", 1), 2);
}

// One operation's keys (here a purchase: money and level) reach the disk in
// the same write: the backup, the file as it was before that write, never
// holds one without the other.
TEST(Storage, TheChangesOfAFrameReachTheDiskTogetherAtItsEnd) {
    TestSupport::TemporaryFolder root{"storage"};
    // Held by pointer so that the World can be ended in mid-test, before another one opens the
    // same folder.
    auto world = std::make_unique<Engine::World>();
    world->GetLog().echo = false;
    auto& storage = world->System<Engine::Storage>();
    storage.Open(root / "game");
    // Taken after Open, as values set in the store before that are dropped.
    Engine::PreferenceStore& prefs = storage.Prefs();
    prefs.SetInt("MoneyAmount", 100);
    prefs.SetInt("ItemUpgradeLevel", 0);
    // Writes a first file with money 100 and level 0, the state that the later backup is compared
    // with.
    world->Step(1.0f / 60.0f);
    const std::string before = *Engine::AtomicFile::Read(root / "game" / "prefs.json");
    const int commits = prefs.CommitCount();

    prefs.SetInt("MoneyAmount", 40);
    prefs.SetInt("ItemUpgradeLevel", 1);
    EXPECT_EQ(Engine::AtomicFile::Read(root / "game" / "prefs.json"), before) << "nothing is written mid-frame";
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
    // Money 40 and level 1 went out in one write, so the backup still pairs 100 with 0. Had each
    // key been written by itself, the backup would hold 40 with level 0: paid, but no upgrade.
    EXPECT_EQ(Engine::AtomicFile::Read(root / "game" / "prefs.json.bak"), before);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(prefs.CommitCount(), commits + 1) << "a frame without changes writes nothing";

    prefs.SetInt("MoneyAmount", 10);
    storage.Commit();  // an operation that must be durable at once
    // One commit from the frame with changes and one from this call; the idle frame added none.
    EXPECT_EQ(prefs.CommitCount(), commits + 2);
    prefs.SetInt("DiamondAmount", 3);
    // The references storage and prefs point into the World and must not be used from here on.
    world.reset();  // what is left is committed when the World ends

    Engine::World next;
    next.GetLog().echo = false;
    auto& reopened = next.System<Engine::Storage>();
    reopened.Open(root / "game");
    EXPECT_EQ(reopened.Prefs().GetInt("MoneyAmount", 0), 10);
    EXPECT_EQ(reopened.Prefs().GetInt("ItemUpgradeLevel", 0), 1);
    EXPECT_EQ(reopened.Prefs().GetInt("DiamondAmount", 0), 3);
}

TEST(Storage, OpeningToClearChangesNothingInTheFolder) {
    TestSupport::TemporaryFolder root{"storage"};
    const std::string foreign = R"({"theirs": true})";
    ASSERT_TRUE(Engine::AtomicFile::Write(root / "prefs.json", foreign));  // another program's file
    {
        // The inner scope ends the World before the folder is listed, so its closing commit is
        // covered as well as the Step.
        Engine::World world;
        world.GetLog().echo = false;
        auto& storage = world.System<Engine::Storage>();
        storage.Open(root.Path(), Engine::DataFolder::Purpose::Clear);
        ASSERT_TRUE(storage.IsOpen());
        EXPECT_FALSE(storage.Folder()->IsOwned());
        EXPECT_TRUE(storage.Prefs().File().empty()) << "the store is not read";
        world.Step(1.0f / 60.0f);
    }
    // A single name proves that no ownership mark, backup or temporary file was added. With one
    // entry, the unspecified order of directory_iterator does not matter.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root.Path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(Engine::AtomicFile::Read(root / "prefs.json"), foreign);

    Engine::World world;
    world.GetLog().echo = false;
    // Clearing must not create the folder it was meant to empty, so a missing one simply stays
    // unopened.
    world.System<Engine::Storage>().Open(root / "missing", Engine::DataFolder::Purpose::Clear);
    EXPECT_FALSE(world.System<Engine::Storage>().IsOpen());
    EXPECT_FALSE(std::filesystem::exists(root / "missing"));
}

TEST(Storage, AnUnusableFolderIsLoggedAndTheStoreStaysInMemory) {
    TestSupport::TemporaryFolder root{"storage"};
    // A plain file stands where the folder should be, so it can be neither created nor entered.
    ASSERT_TRUE(Engine::AtomicFile::Write(root / "file", "x"));
    Engine::World world;
    world.GetLog().echo = false;
    world.GetLog().StartCapture();
    auto& storage = world.System<Engine::Storage>();
    storage.Open(root / "file");
    EXPECT_FALSE(storage.IsOpen());
    EXPECT_EQ(storage.Folder(), nullptr);
    EXPECT_TRUE(storage.Prefs().File().empty());
    EXPECT_TRUE(world.GetLog().Contains((root / "file").string()));
}

}  // namespace
