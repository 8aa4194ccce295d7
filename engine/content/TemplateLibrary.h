#pragma once
// Loads templates from content files and makes copies of them; also loads the
// scene, which uses the same object format for the root objects of a World.
//
// A template file holds one or more templates, each a root object entry
// (with an optional integer "id"); a scene file holds the scene's root objects:
//   {"objects": [ object entries ]}
// An object entry (every key optional; unknown keys are errors):
//   {"name": "Plate", "active": true, "tag": "Plate", "layer": "Default" or 3,
//    "transform": {"position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or s},
//    "components": [{"type": "PlateBehavior", "enabled": true, "speed": 8, ...fields}],
//    "children": [ object entries ],
//    "template": "Seat"}   -- this object is a copy of that template; the other
//                              keys override (name, active, tag, layer, the
//                              transform values given) or add (components, children)
// Field values: numbers, strings, true/false, [x, y, z], colours as [r, g, b, a]
// or "#rrggbb[aa]", rotations as Euler degrees, enum values by name, records as
// objects, lists as arrays, null for an empty optional, reference or asset.
// References are paths of object names from the template's root ("Body/EatHand";
// "" or "." is the root itself; in a scene the first name is a root object's);
// a component reference takes the first matching component on that object.
// Events: [{"target": "Canvas/Menu", "method": "MenuUI.EnableSettingsPanel"}].
// Assets: the asset's name, looked up by the resolver registered for its type.
//
// Loads are all or nothing: a call that reports any problem adds no template
// (and a scene with problems creates no object).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/LoadResult.h"
#include "engine/content/Template.h"
#include "engine/core/LayerTable.h"

namespace Engine {

class AssetDatabase;
class ComponentRegistry;
class GameObject;
class Transform;
class World;

class TemplateLibrary {
public:
    struct Source {
        std::string name;  // shown in messages
        std::string text;  // the JSON
    };

    explicit TemplateLibrary(const ComponentRegistry& registry, const AssetDatabase* assets = nullptr);
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;
    ~TemplateLibrary();

    // Layer names in object entries are looked up here (default: the standard names).
    void SetLayers(const LayerTable& table) { layers = table; }

    // The templates of several files at once (they may nest one another).
    std::vector<std::string> LoadFiles(const std::vector<std::string>& relativePaths);
    std::vector<std::string> LoadFile(std::string_view relative);
    std::vector<std::string> LoadPattern(std::string_view pattern);  // e.g. "templates/*.json"
    std::vector<std::string> LoadTexts(const std::vector<Source>& sources);
    std::vector<std::string> LoadText(std::string name, std::string_view text);
    // Validates template files against this library without adding anything.
    std::vector<std::string> CheckFiles(const std::vector<std::string>& relativePaths) const;

    const Template* Find(std::string_view name) const;
    const Template* FindById(int id) const;
    std::size_t Count() const { return templates.size(); }
    std::vector<const Template*> All() const;

    // Null when no template has that name or id.
    GameObject* Instantiate(std::string_view name, World& world, Transform* parent = nullptr) const;
    GameObject* Instantiate(int id, World& world, Transform* parent = nullptr) const;

    // Scenes may use the templates loaded so far.
    LoadResult<std::vector<GameObject*>> LoadScene(std::string_view relative, World& world) const;
    LoadResult<std::vector<GameObject*>> LoadSceneText(const std::string& name, std::string_view text, World& world) const;
    // Validates a scene without building anything.
    std::vector<std::string> CheckScene(std::string_view relative) const;
    std::vector<std::string> CheckSceneText(const std::string& name, std::string_view text) const;

private:
    using Batch = std::vector<std::unique_ptr<Template>>;
    // Reads and compiles without adding: the templates go to `out` only when there is no problem.
    std::vector<std::string> CompileFiles(const std::vector<std::string>& relativePaths, Batch& out) const;
    std::vector<std::string> CompileTexts(const std::vector<Source>& sources, Batch& out) const;
    void Add(Batch batch);
    LoadResult<std::vector<GameObject*>> Scene(const std::string& name, std::string_view text, World* world) const;

    const ComponentRegistry& registry;
    const AssetDatabase* assets;
    LayerTable layers;
    std::vector<std::unique_ptr<Template>> templates;
    std::map<std::string, const Template*, std::less<>> byName;
    std::unordered_map<int, const Template*> byId;
};

}  // namespace Engine
