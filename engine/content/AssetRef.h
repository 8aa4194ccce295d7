#pragma once
// A field that names an authored asset (a sprite, a sound, a template, an item
// record...). Content gives the name; the loader looks it up through the
// resolver registered for T (ComponentRegistry::Assets) and rejects unknown
// names. JSON null or a missing field means no asset.
#include <string>
#include <utility>

namespace Engine {

template <class T>
class AssetRef {
public:
    using AssetType = T;

    AssetRef() = default;
    AssetRef(std::string assetName, T* value) : name(std::move(assetName)), asset(value) {}

    const std::string& Name() const { return name; }
    T* Get() const { return asset; }
    T* operator->() const { return asset; }
    T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
    bool operator==(const AssetRef& other) const { return asset == other.asset && name == other.name; }

private:
    std::string name;
    T* asset = nullptr;
};

}  // namespace Engine
