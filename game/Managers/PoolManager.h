#pragma once
// Lends out copies of templates by id. Every copy is made when the pool is
// created at start-up; a template that runs out gets `extendSize` more copies
// on the spot (and says so in the log). Idle copies are inactive children of
// `poolParent`; lent copies are active, start under the level's parent and are
// listed in LevelManager::currentObjects until they come back.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Transform;
}

namespace Tovara {

class OPrefabInfo;
struct GamePrefabsData;
struct PrefabData;

class PoolManager : public Engine::Component {
public:
    // Authored.
    const GamePrefabsData* prefabData = nullptr;  // the template catalogue
    Engine::Transform* poolParent = nullptr;      // parent of idle copies (made if not given)
    int extendSize = 1;                           // copies added when a template runs out; at least 1

    // Checks the catalogue and creates every copy. A catalogue with problems
    // is rejected: each problem is logged and the call throws.
    void Initialize();

    // Lends the longest-idle copy of template `objectID`, making more copies
    // first if none is idle. Its activation runs inside this call, before it
    // is placed under the level's parent. An id the catalogue lacks throws.
    OPrefabInfo* GetFromPool(int objectID);
    // Takes a copy back: it is deactivated, then parked under `poolParent`.
    // A copy that is already idle is left as it is (never listed twice).
    void RePoolObject(OPrefabInfo* gameObjectToPool);

    // Problems of the catalogue and of `extendSize`, one message each,
    // naming the template.
    void Validate(std::vector<std::string>& problems) const;
    bool HasTemplate(int id) const;

    std::size_t IdleCount(int id) const;
    std::size_t IdleCount() const;
    // Every copy the pool made, in creation order.
    const std::vector<OPrefabInfo*>& Copies() const { return copies; }

private:
    // The idle copies of one template, longest idle first: copies are lent
    // from the front and come back at the end.
    class IdleQueue {
    public:
        void Push(OPrefabInfo* copy);
        OPrefabInfo* Pop();
        std::size_t Count() const { return count; }

    private:
        std::vector<OPrefabInfo*> slots;
        std::size_t head = 0;
        std::size_t count = 0;
    };

    void CreatePool();
    OPrefabInfo& CreateCopy(const PrefabData& entry);
    void Extend(int objectID);
    void Park(OPrefabInfo& copy);

    std::unordered_map<int, IdleQueue> idle;
    std::vector<OPrefabInfo*> copies;
};

}  // namespace Tovara
