/*
 * Turns a content folder into a GameDatabase, and a finished database into a running scene. Load,
 * LoadChecked and Check differ just in two switches they pass to Read, which registers the types,
 * adds one loading step per kind of file to a ContentChecker and then runs them. The steps write
 * into the database and share a Stages record, through which a failed step silences those that
 * build on it. BuildScene later loads the kept scene text into a World and has WireManagers hand
 * over the tables before the game manager's object is switched on.
 */
#include "Data/Registry/GameContent.h"

#include "Data/Registry/GameLayers.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "Data/Registry/AuthoredGamePrefabsData.h"
#include "Data/Registry/AuthoredItemUpgrade.h"
#include "Data/Registry/AuthoredSounds.h"
#include "Data/Registry/ContentFiles.h"
#include "Data/Registry/ContentRules.h"
#include "Data/Registry/GameLayers.h"
#include "Data/Registry/GameRegistry.h"
#include "Data/Registry/LevelOrder.h"
#include "Data/Registry/PictureList.h"
#include "Data/Registry/SceneSounds.h"
#include "Managers/AudioManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "Managers/UpgradeManager.h"
#include "engine/content/ContentChecker.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/RecordLoader.h"
#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"

namespace Tovara::Registry {

namespace {

// Which files loaded; a stage that needs another stage's assets is skipped
// when that stage failed, whose own messages already say why.
struct Stages {
    // Set true from inside the storing step, so a file that fails, or is not there at all, leaves
    // it false and the templates step does nothing.
    bool materials = false;
    bool palettes = false;
    bool templates = false;
    bool screens = true;  // no screen file is fine
    bool items = false;
    // Starts true and is lowered by a level that fails, so one bad level is enough to hold back
    // the order step. Levels skipped for want of palettes do not lower it, which is why the order
    // step tests palettes too.
    bool levelFiles = true;  // every level file loaded
};

// Calls store just when the whole file read well, so a list with errors never reaches the database
// in part. The errors go back to the checker, which gathers them.
template <class T, class Store>
std::vector<std::string> LoadList(const Engine::RecordLoader& records, const std::string& file, Store store) {
    auto result = records.LoadRecords<T>(file);
    if (result.Ok()) store(std::move(result.value));
    return result.errors;
}

// A list file kept in `store`, with `line` pointing at its entries in file order.
template <class T, class Store, class Line>
std::vector<std::string> LoadLine(const Engine::RecordLoader& records, const std::string& file, Store& store, Line& line) {
    // The pointers are taken from store after assign has put the entries in their final place.
    // Pointing into list instead would leave them dangling once the lambda returns.
    return LoadList<T>(records, file, [&](std::vector<T> list) {
        store.assign(list.begin(), list.end());
        for (const T& entry : store) line.push_back(&entry);
    });
}

// The counterpart of LoadList for a file that holds one object rather than a list, with the same
// rule that store sees nothing of a failed read.
template <class T, class Store>
std::vector<std::string> LoadOne(const Engine::RecordLoader& records, const std::string& file, Store store) {
    auto result = records.LoadRecord<T>(file);
    if (result.Ok()) store(std::move(result.value));
    return result.errors;
}

}  // namespace

// Runs the rules across files but does not report JSON files that nothing loads, so a stray file
// cannot keep the game from starting.
std::unique_ptr<GameDatabase> GameContent::Load(const std::filesystem::path& root, std::vector<std::string>& problems,
                                                const PlatformAssets& platform) {
    return Read(root, false, true, platform, problems);
}

// With both switches off, platform has no effect here, since Read passes it to ContentRules and
// nowhere else. A file that fails its own step still gives null.
std::unique_ptr<GameDatabase> GameContent::LoadChecked(const std::filesystem::path& root,
                                                       std::vector<std::string>& problems,
                                                       const PlatformAssets& platform) {
    return Read(root, false, false, platform, problems);
}

// Goes through the same steps as a real load and then drops the database, so what passes here is
// judged by the code the game itself loads with.
std::vector<std::string> GameContent::Check(const std::filesystem::path& root, const PlatformAssets& platform) {
    std::vector<std::string> problems;
    Read(root, true, true, platform, problems);
    return problems;
}

// Expects problems to arrive empty: the result depends on the whole list, so an old message in it
// would skip the rules and turn a good load into null. Each step is added after the ones whose
// assets it needs, such as palettes before levels and items before item upgrades; keep that order
// when adding a step.
std::unique_ptr<GameDatabase> GameContent::Read(const std::filesystem::path& root, bool reportUnchecked,
                                                bool checkRules, const PlatformAssets& platform,
                                                std::vector<std::string>& problems) {
    // Created on the heap before anything refers to it, because the registry resolves names
    // against this very object and the tables hold pointers into it.
    auto database = std::make_unique<GameDatabase>(root);
    GameDatabase& db = *database;
    GameRegistry::Register(db.registry, db);
    // A gap in the registered types counts as a content problem, so it fails the load even when
    // each file reads well.
    for (const std::string& missing : db.registry.Verify()) problems.push_back("content registry: " + missing);

    const Engine::RecordLoader records(db.registry, &db.files);
    Engine::ContentChecker checker(db.files);
    checker.ReportUnchecked(reportUnchecked);
    Stages stages;

    checker.AddEach(ContentFiles::Materials, [&](const std::string& file) {
        return LoadList<Engine::Material>(records, file, [&](std::vector<Engine::Material> list) {
            db.materials.assign(list.begin(), list.end());
            stages.materials = true;
        });
    });
    // Sets no stage flag, as no later step tests for the picture list; its errors alone are enough
    // to fail the load.
    checker.AddEach(ContentFiles::Pictures, [&](const std::string& file) {
        return LoadOne<PictureList>(records, file, [&](PictureList list) { db.pictures = std::move(list.pictures); });
    });
    checker.AddEach(ContentFiles::Palettes, [&](const std::string& file) {
        return LoadList<NamedPalette>(records, file, [&](std::vector<NamedPalette> list) {
            db.palettes.assign(list.begin(), list.end());
            stages.palettes = true;
        });
    });
    checker.Add(ContentFiles::Templates, [&](const std::vector<std::string>& files) {
        // The empty list means "nothing to add", not success: stages.templates stays false, so the
        // prefab and scene steps stand back in turn.
        if (!stages.materials) return std::vector<std::string>{};
        std::vector<std::string> errors = db.templates.LoadFiles(files);
        stages.templates = errors.empty();
        return errors;
    });
    // Screens go into the same template library as the templates above but do not wait for
    // materials. The scene step needs both flags.
    checker.Add(ContentFiles::Screens, [&](const std::vector<std::string>& files) {
        std::vector<std::string> errors = db.templates.LoadFiles(files);
        stages.screens = errors.empty();
        return errors;
    });
    checker.AddEach(ContentFiles::Items, [&](const std::string& file) {
        return LoadList<AuthoredItem>(records, file, [&](std::vector<AuthoredItem> list) {
            db.items.assign(list.begin(), list.end());
            stages.items = true;
        });
    });
    checker.AddEach(ContentFiles::Prefabs, [&](const std::string& file) {
        if (!stages.templates) return std::vector<std::string>{};
        return LoadOne<AuthoredGamePrefabsData>(records, file, [&](AuthoredGamePrefabsData catalogue) {
            for (const AuthoredPrefabData& entry : catalogue.PrefabDataList) {
                // The catalogue points at the copy in db.prefabs, since the one read from the file
                // goes away with this call. A deque keeps earlier elements in place as it grows;
                // in a vector, the pointers already stored could dangle.
                db.prefabs.emplace_back(*entry.prefab.Get());
                db.catalogue.PrefabDataList.push_back({entry.id, &db.prefabs.back(), entry.size, entry.showInLevelEditor});
            }
        });
    });
    checker.AddEach(ContentFiles::LevelFiles, [&](const std::string& file) {
        if (!stages.palettes) return std::vector<std::string>{};
        std::vector<std::string> errors = LoadOne<AuthoredLevel>(records, file, [&](AuthoredLevel level) {
            // Turns the resolved reference into the plain palette pointer before the level is
            // stored, so users of the level need not know about paletteRef.
            level.palette = level.paletteRef.Get();
            // The level and its file name are pushed together, so index i means the same level in
            // both containers. The order step depends on that.
            db.levels.push_back(std::move(level));
            db.levelFiles.push_back(file);
        });
        if (!errors.empty()) stages.levelFiles = false;
        return errors;
    });
    checker.AddEach(ContentFiles::LevelOrder, [&](const std::string& file) {
        LevelOrder order;
        std::vector<std::string> errors = LoadOne<LevelOrder>(records, file, [&](LevelOrder read) { order = std::move(read); });
        // Errors in the order file itself are still returned, but its names are not matched while
        // levels are missing for a reason already reported.
        if (!errors.empty() || !stages.palettes || !stages.levelFiles) return errors;
        for (std::size_t i = 0; i < order.levels.size(); ++i) {
            const auto found = std::find(db.levelFiles.begin(), db.levelFiles.end(), order.levels[i]);
            if (found == db.levelFiles.end()) {
                // A level file that exists but did not load has its own messages.
                if (!db.files.Exists(order.levels[i]))
                    errors.push_back(db.files.DisplayName(file) + ": /levels/" + std::to_string(i) + ": no level file \"" +
                                 order.levels[i] + "\" (levels are files under levels/)");
                continue;
            }
            // The position found among the file names picks the level: with levelFiles {a, b, c},
            // the order {c, a} gives levelOrder {&levels[2], &levels[0]}. A file listed twice
            // gives the same level twice.
            db.levelOrder.push_back(&db.levels[static_cast<std::size_t>(found - db.levelFiles.begin())]);
            db.levelOrderFiles.push_back(order.levels[i]);
        }
        return errors;
    });
    checker.AddEach(ContentFiles::ItemUpgrades, [&](const std::string& file) {
        if (!stages.items) return std::vector<std::string>{};
        return LoadList<AuthoredItemUpgrade>(records, file, [&](std::vector<AuthoredItemUpgrade> list) {
            // Converts the authored steps to the game's own type first; itemLine then points at
            // the stored results, not at list, which ends with this call.
            for (const AuthoredItemUpgrade& step : list) db.itemUpgrades.push_back(step.ToUpgrade());
            for (const ItemUpgrade& step : db.itemUpgrades) db.itemLine.push_back(&step);
        });
    });
    // This step and the three after it test no stage, so they report their own errors even when
    // materials or items failed.
    checker.AddEach(ContentFiles::StaminaUpgrades, [&](const std::string& file) {
        return LoadLine<StaminaUpgrade>(records, file, db.staminaUpgrades, db.staminaLine);
    });
    checker.AddEach(ContentFiles::DishwasherUpgrades, [&](const std::string& file) {
        return LoadLine<DishwasherUpgrade>(records, file, db.dishwasherUpgrades, db.dishwasherLine);
    });
    checker.AddEach(ContentFiles::Currencies, [&](const std::string& file) {
        return LoadLine<Currency>(records, file, db.currencies, db.currencyList);
    });
    checker.AddEach(ContentFiles::Sounds, [&](const std::string& file) {
        return LoadOne<AuthoredSounds>(records, file, [&](AuthoredSounds table) { db.soundTable = std::move(table.audios); });
    });
    checker.AddEach(ContentFiles::Scene, [&](const std::string& file) {
        if (!stages.templates || !stages.screens) return std::vector<std::string>{};
        std::vector<std::string> errors;
        std::string text;
        if (!db.files.ReadText(file, text, errors)) return errors;
        // Checks the text without building anything, as there is no World yet. The text is kept
        // just when it passes, and BuildScene loads that same text.
        errors = db.templates.CheckSceneText(db.files.DisplayName(file), text);
        if (errors.empty()) {
            db.sceneFile = db.files.DisplayName(file);
            db.sceneText = std::move(text);
        }
        return errors;
    });

    // The steps hold records, stages and db by reference, so they have to run here while those
    // locals are alive.
    std::vector<std::string> found = checker.Run();
    problems.insert(problems.end(), found.begin(), found.end());
    // The rules compare tables with one another and need a complete database. After a failed file
    // they would mostly repeat its failure under other names.
    if (problems.empty() && checkRules) {
        std::vector<std::string> broken = ContentRules::Check(db, platform);
        problems.insert(problems.end(), broken.begin(), broken.end());
    }
    Engine::ContentErrors::Cap(problems, Engine::ContentLimits::kMaxProblems);
    if (!problems.empty()) return nullptr;
    return database;
}

// The order matters: layers and materials first, then the scene's objects, then switches and
// tables, and activation last. It returns a reference, so failure is told by an exception, not by
// null.
GameManager& GameContent::BuildScene(Engine::World& world, const GameDatabase& database, const SceneOptions& options) {
    GameLayers::Apply(world);
    auto& materials = world.System<Engine::MaterialLibrary>();
    for (const Engine::Material& material : database.Materials()) materials.Add(material);

    auto scene = database.Templates().LoadSceneText(database.SceneFile(), database.SceneText(), world);
    if (!scene.Ok()) throw std::runtime_error(scene.errors.front());  // the scene was checked when it loaded
    // The argument true includes inactive objects; without it the game manager, which is authored
    // inactive, would not be found.
    GameManager* game = world.FindObjectOfType<GameManager>(true);
    if (!game) throw std::runtime_error(database.SceneFile() + ": no object carries the GameManager");

    // An unset option keeps the authored value, while a set one wins even when it is false:
    // authored true with option false gives false.
    if (options.logStateChanges) game->logStateChanges = *options.logStateChanges;
    if (options.adsIntegrated) game->adsIntegrated = *options.adsIntegrated;
    WireManagers(*game, database);
    // Has to stay last, so that no manager on this object wakes up before its tables and switches
    // are in place.
    game->GetGameObject().SetActive(true);
    return *game;
}

// Looks for the managers on the game manager's own object. One that is not there is skipped
// without a message, so a scene may leave it out.
void GameContent::WireManagers(GameManager& game, const GameDatabase& database) {
    Engine::GameObject& object = game.GetGameObject();
    if (auto* pool = object.GetComponent<PoolManager>()) pool->prefabData = &database.Catalogue();
    if (auto* levels = object.GetComponent<LevelManager>()) levels->levels = database.Levels();
    if (auto* upgrades = object.GetComponent<UpgradeManager>()) {
        upgrades->itemUpgrades = database.ItemUpgrades();
        upgrades->staminaUpgrades = database.StaminaUpgrades();
        upgrades->dishwasherUpgrades = database.DishwasherUpgrades();
    }
    if (auto* economy = object.GetComponent<EconomyManager>()) economy->currencies = database.Currencies();
    // Unlike the other tables, sounds are resolved per World: the database knows clips by name,
    // and the result belongs to this World's SceneSounds.
    if (auto* audio = object.GetComponent<AudioManager>())
        audio->sounds = &object.GetWorld().System<SceneSounds>().Resolve(database.SoundTable());
}

}  // namespace Tovara::Registry
