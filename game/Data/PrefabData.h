#pragma once

namespace Tovara {

class IPrefabTemplate;

// One entry of the pool's catalogue: a template and how many copies to make.
struct PrefabData {
    int id = 0;  // must equal the prefabID of the template's OPrefabInfo
    const IPrefabTemplate* prefab = nullptr;
    int size = 0;                    // copies made when the pool is created
    bool showInLevelEditor = false;  // authoring flag; not read by the game
};

}  // namespace Tovara
