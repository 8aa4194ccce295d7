#pragma once
// A named object tree loaded from content, copied into a World any number of
// times (the pool makes all its copies from these at start-up).
#include <optional>
#include <string>

#include "engine/content/ObjectTree.h"

namespace Engine {

class GameObject;
class Transform;
class World;

class Template {
public:
    Template(std::string name, std::optional<int> id, std::string file, ObjectTree tree)
        : name(std::move(name)), id(id), file(std::move(file)), tree(std::move(tree)) {}

    const std::string& Name() const { return name; }
    // The authored "id" of the template's root, when it has one.
    std::optional<int> Id() const { return id; }
    // The file it was loaded from (its display name).
    const std::string& File() const { return file; }
    bool ActiveSelf() const { return tree.nodes.front().active; }
    const ObjectTree& Tree() const { return tree; }

    // A fresh copy under `parent` (local transform values kept), built
    // inactive and activated as the template's root flag says once every
    // field and reference is set.
    GameObject& Instantiate(World& world, Transform* parent = nullptr) const;

private:
    std::string name;
    std::optional<int> id;
    std::string file;
    ObjectTree tree;
};

}  // namespace Engine
