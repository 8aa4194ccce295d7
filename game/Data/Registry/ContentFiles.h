/*
 * Names the content files as compile-time constants, so that paths are written in one place. Some
 * entries are a single file; those with a star are patterns that can match several.
 */
#pragma once
// Where each kind of content lives, relative to the content folder.
namespace Tovara::Registry::ContentFiles {

inline constexpr const char* Materials = "materials.json";
inline constexpr const char* Pictures = "pictures.json";
inline constexpr const char* Palettes = "palettes.json";
// By the usual pattern rules, the double star also reaches nested folders, which a single star
// does not.
inline constexpr const char* Templates = "templates/**/*.json";
inline constexpr const char* Screens = "ui/*.json";  // the screens, templates too
inline constexpr const char* Items = "items.json";
inline constexpr const char* Prefabs = "prefabs.json";
inline constexpr const char* LevelFiles = "levels/*.json";
// Lies beside the levels folder, not in it, so the pattern for level files does not pick it up.
inline constexpr const char* LevelOrder = "levels.json";
inline constexpr const char* ItemUpgrades = "upgrades/items.json";
inline constexpr const char* StaminaUpgrades = "upgrades/stamina.json";
inline constexpr const char* DishwasherUpgrades = "upgrades/dishwasher.json";
inline constexpr const char* Currencies = "currencies.json";
inline constexpr const char* Sounds = "sounds.json";
inline constexpr const char* Scene = "scene.json";

}  // namespace Tovara::Registry::ContentFiles
