/*
 * Opens the content folder and answers look-ups by name with plain linear searches over the
 * database's own containers.
 */
#include "Data/Registry/GameDatabase.h"

#include "Data/Registry/GameLayers.h"

namespace Tovara::Registry {

namespace {
// Returns the first match, or null. The pointer leads into container, so it lasts no longer than
// that element does.
template <class Container, class Name>
auto FindNamed(const Container& container, std::string_view name, Name nameOf) -> decltype(&*container.begin()) {
    for (const auto& entry : container)
        if (nameOf(entry) == name) return &entry;
    return nullptr;
}
}  // namespace

// The template library is given registry and files, so both must be built before it; the member
// order in the class sees to that.
GameDatabase::GameDatabase(const std::filesystem::path& root)
    : files(root.empty() ? Engine::AssetDatabase() : Engine::AssetDatabase(root)), templates(registry, &files) {
    templates.SetLayers(GameLayers::Table());
}

const Engine::Material* GameDatabase::FindMaterial(std::string_view name) const {
    return FindNamed(materials, name, [](const Engine::Material& m) -> const std::string& { return m.name; });
}

bool GameDatabase::HasPicture(std::string_view name) const {
    for (const std::string& picture : pictures)
        if (picture == name) return true;
    return false;
}

const ColorPalette* GameDatabase::FindPalette(std::string_view name) const {
    return FindNamed(palettes, name, [](const NamedPalette& p) -> const std::string& { return p.name; });
}

const Item* GameDatabase::FindItem(std::string_view name) const {
    return FindNamed(items, name, [](const AuthoredItem& i) -> const std::string& { return i.name; });
}

// Compares addresses, not ids, so a copy of an item gets the empty name. The static string keeps
// the returned reference valid.
const std::string& GameDatabase::NameOf(const Item& item) const {
    static const std::string none;
    for (const AuthoredItem& entry : items)
        if (&entry == &item) return entry.name;
    return none;
}

}  // namespace Tovara::Registry
