/*
 * Checks how a world's storage system moves from preferences held in memory to a store backed by
 * prefs.json inside a data folder. Open switches stores without merging them, so values set
 * earlier are lost and callers need to open first. When the folder cannot be used, the path is
 * logged and the in-memory store stays usable.
 */
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include "TestFolder.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"

namespace {

TEST(Storage, StartsInMemoryAndOpensTheStoreInsideTheDataFolder) {
    TestFolder root;
    Engine::World world;
    world.GetLog().echoToStdout = false;
    auto& storage = world.System<Engine::Storage>();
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

    // A second world has its own storage system, so the 2 read below can only have come from the
    // disk.
    Engine::World next;
    next.GetLog().echoToStdout = false;
    auto& reopened = next.System<Engine::Storage>();
    reopened.Open(root / "game");
    EXPECT_EQ(reopened.Prefs().GetInt("currentLevel", 1), 2);
}

TEST(Storage, AnUnusableFolderIsLoggedAndTheStoreStaysInMemory) {
    TestFolder root;
    // A plain file stands where the data folder should be, so no folder can be made or opened at
    // that path.
    ASSERT_TRUE(Engine::AtomicFile::Write(root / "file", "x"));
    Engine::World world;
    world.GetLog().echoToStdout = false;
    world.GetLog().StartCapture();
    auto& storage = world.System<Engine::Storage>();
    storage.Open(root / "file");
    EXPECT_FALSE(storage.IsOpen());
    EXPECT_EQ(storage.Folder(), nullptr);
    EXPECT_TRUE(storage.Prefs().File().empty());
    EXPECT_TRUE(world.GetLog().Contains((root / "file").string()));
}

}  // namespace
