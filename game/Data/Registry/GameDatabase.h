#pragma once
// Everything the content folder holds, loaded: the registry of authored types,
// the templates, and every asset (materials, pictures, palettes, items,
// levels, the pool's catalogue, the three upgrade lines, currencies, the sound
// table) with the references between them resolved. Scene objects point into
// it, so it must outlive every World built from it. GameContent fills it;
// once loaded it does not change.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Currency.h"
#include "Data/GamePrefabsData.h"
#include "Data/Registry/AuthoredItem.h"
#include "Data/Registry/AuthoredLevel.h"
#include "Data/Registry/AuthoredAudio.h"
#include "Data/Registry/NamedPalette.h"
#include "Data/Registry/TemplatePrefab.h"
#include "Data/Sounds.h"
#include "Data/Upgrades/DishwasherUpgrade.h"
#include "Data/Upgrades/ItemUpgrade.h"
#include "Data/Upgrades/StaminaUpgrade.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/render/Material.h"

namespace Tovara::Registry {

class GameDatabase {
public:
    // `root` is the content folder; empty: found as AssetDatabase finds it.
    explicit GameDatabase(const std::filesystem::path& root = {});
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    const Engine::ComponentRegistry& Registry() const { return registry; }
    const Engine::AssetDatabase& Files() const { return files; }
    const Engine::TemplateLibrary& Templates() const { return templates; }

    // Assets content refers to by name; null when unknown.
    const Engine::Material* FindMaterial(std::string_view name) const;
    bool HasPicture(std::string_view name) const;
    const ColorPalette* FindPalette(std::string_view name) const;
    const Item* FindItem(std::string_view name) const;
    // The name content gives an item; empty for an item not from this database.
    const std::string& NameOf(const Item& item) const;

    const std::deque<Engine::Material>& Materials() const { return materials; }
    const std::vector<std::string>& Pictures() const { return pictures; }
    const std::deque<AuthoredItem>& Items() const { return items; }
    // In environment order: entry i is built while a menu step with environment id i is current.
    const std::vector<const Level*>& Levels() const { return levelOrder; }
    // The file each level of Levels() came from.
    const std::vector<std::string>& LevelFiles() const { return levelOrderFiles; }
    const GamePrefabsData& Catalogue() const { return catalogue; }
    const std::vector<const ItemUpgrade*>& ItemUpgrades() const { return itemLine; }
    const std::vector<const StaminaUpgrade*>& StaminaUpgrades() const { return staminaLine; }
    const std::vector<const DishwasherUpgrade*>& DishwasherUpgrades() const { return dishwasherLine; }
    const std::vector<const Currency*>& Currencies() const { return currencyList; }
    // The sound table, its clips by name (the World's clip library has them).
    const std::vector<AuthoredAudio>& SoundTable() const { return soundTable; }

    // The scene, kept as read so that building it does not read the folder again.
    const std::string& SceneFile() const { return sceneFile; }
    const std::string& SceneText() const { return sceneText; }

private:
    friend class GameContent;

    Engine::ComponentRegistry registry;  // first: everything below refers to its types
    Engine::AssetDatabase files;
    Engine::TemplateLibrary templates;

    std::deque<Engine::Material> materials;
    std::vector<std::string> pictures;
    std::deque<NamedPalette> palettes;
    std::deque<AuthoredItem> items;
    std::deque<TemplatePrefab> prefabs;
    GamePrefabsData catalogue;
    std::deque<AuthoredLevel> levels;
    std::vector<std::string> levelFiles;  // of `levels`, in the same order
    std::vector<const Level*> levelOrder;
    std::vector<std::string> levelOrderFiles;
    std::deque<ItemUpgrade> itemUpgrades;
    std::deque<StaminaUpgrade> staminaUpgrades;
    std::deque<DishwasherUpgrade> dishwasherUpgrades;
    std::vector<const ItemUpgrade*> itemLine;
    std::vector<const StaminaUpgrade*> staminaLine;
    std::vector<const DishwasherUpgrade*> dishwasherLine;
    std::deque<Currency> currencies;
    std::vector<const Currency*> currencyList;
    std::vector<AuthoredAudio> soundTable;
    std::string sceneFile;
    std::string sceneText;
};

}  // namespace Tovara::Registry
