#pragma once
// The game's content entry point: loads the content folder through the
// content layer, checks it (every problem named by file and JSON path, or by
// file and template), and builds the scene into a World.
//
// Loading is all or nothing: content with any problem gives no database, and
// nothing is built from it. A database outlives the Worlds built from it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Registry/GameDatabase.h"
#include "Data/Registry/PlatformAssets.h"

namespace Engine {
class World;
}

namespace Tovara {
class GameManager;
}

namespace Tovara::Registry {

class GameContent {
public:
    // Overrides of the game manager's authored switches (the app's flags).
    struct SceneOptions {
        std::optional<bool> logStateChanges;
        std::optional<bool> adsIntegrated;
    };

    // Loads the content folder `root` (empty: the one AssetDatabase finds).
    // Returns null and fills `problems` when anything is wrong.
    static std::unique_ptr<GameDatabase> Load(const std::filesystem::path& root, std::vector<std::string>& problems,
                                              const PlatformAssets& platform = {});
    // As Load, for content whose whole check passed when the game was built:
    // each file is still read and must parse, but the rules across files are
    // taken as checked, which keeps them off a slow start.
    static std::unique_ptr<GameDatabase> LoadChecked(const std::filesystem::path& root,
                                                     std::vector<std::string>& problems,
                                                     const PlatformAssets& platform = {});
    // Every problem of the folder, also the JSON files that nothing loads.
    static std::vector<std::string> Check(const std::filesystem::path& root, const PlatformAssets& platform = {});

    // Builds the scene into `world` and hands the managers their asset tables.
    // The game manager's object is authored inactive and activated here, once
    // complete; start-up runs in the World's next frame.
    static GameManager& BuildScene(Engine::World& world, const GameDatabase& database, const SceneOptions& options = {});

private:
    static std::unique_ptr<GameDatabase> Read(const std::filesystem::path& root, bool reportUnchecked, bool checkRules,
                                              const PlatformAssets& platform, std::vector<std::string>& problems);
    static void WireManagers(GameManager& game, const GameDatabase& database);
};

}  // namespace Tovara::Registry
