#pragma once
// The World owns everything of one run: the scene objects, the clocks, the
// routines and waits, the input snapshot, the application services and every
// engine service (tweens, physics, UI...). Tests make a fresh World each; a new
// World also resets the game's static values (see StaticReset).
//
// One Step(dt) is one frame:
//   1. clocks advance, input snapshot
//   2. EarlyUpdate services (UI pointer events)
//   3. fixed physics steps of 0.02 s, accumulated (FixedUpdate, FixedStep services, triggers)
//   4. Start of new components, then Update of every component, in creation order
//   5. Update services; routines resume; non-blocking waits resume
//   6. Tweens services
//   7. LateUpdate of every component, then LateUpdate services
//   8. Render services
//   9. objects destroyed during the frame are removed
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"
#include "engine/core/LayerTable.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitScheduler.h"

namespace Engine {

class World {
public:
    explicit World(std::uint64_t seed = 1);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    void Step(float dt);

    // Scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destroyed at the end of the frame, with its children.
    void Destroy(GameObject& object);
    void DestroyImmediate(GameObject& object);
    const std::vector<GameObject*>& Roots() const { return roots; }
    GameObject* Find(const std::string& name) const;  // an active root, or an active object by path "a/b"

    // Components of active objects, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : components)
            if (c && (includeInactive || c->GetGameObject().ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components)
            if (c && (includeInactive || c->GetGameObject().ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // Frame-wide services.
    GameTime& GetTime() { return time; }
    Random& GetRandom() { return random; }
    Log& GetLog() { return log; }
    Application& GetApplication() { return application; }
    Input& GetInput() { return input; }
    Screen& GetScreen() { return screen; }
    LayerTable& GetLayers() { return layers; }
    RoutineScheduler& GetRoutines() { return routines; }
    WaitScheduler& GetWaits() { return waits; }

    // An engine service, created on first use. T is constructed from World&.
    template <class T>
    T& System() {
        auto it = systemIndex.find(std::type_index(typeid(T)));
        if (it != systemIndex.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systemIndex.emplace(std::type_index(typeid(T)), owned.get());
        systems.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex.find(std::type_index(typeid(T)));
        return it == systemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }
    // A service asks to be called in a phase of every frame.
    void Hook(FramePhase phase, WorldSystem& system);
    void Unhook(WorldSystem& system);

    std::size_t ObjectCount() const { return objects.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void AddRoot(GameObject& object) { roots.push_back(&object); }
    void RemoveRoot(GameObject& object);
    void MoveRoot(GameObject& object, int index);
    void RegisterComponent(Component& c) {
        c.serial = nextSerial++;
        components.push_back(&c);
    }
    // The frame loops visit only active and enabled components, in creation
    // order, and each loop only those that have that callback of their own
    // (or have not shown yet that they lack it). Components enabled while a
    // loop runs join before the next loop.
    void AddLive(Component& c) { pendingLive.push_back(&c); }
    void RemoveLive(Component& c);
    void MergePendingLive();
    // Calls `method` on every started component of the list; one found to
    // lack it leaves the list.
    void RunCallback(LiveList& list, std::uint8_t bit, void (Component::*method)());
    void RunPhase(FramePhase phase, float dt);
    void FixedSteps();
    void RunStarts();
    void DestroyNow(GameObject& object);
    void Compact();

    GameTime time;
    Random random;
    Log log;
    Application application;
    Input input;
    Screen screen;
    LayerTable layers;
    RoutineScheduler routines;
    WaitScheduler waits;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    std::vector<Component*> components;  // creation order; null once destroyed
    LiveList starting;  // enabled, not started yet
    LiveList fixedUpdating;
    LiveList updating;
    LiveList lateUpdating;
    std::array<LiveList*, 4> LiveLists() { return {&starting, &fixedUpdating, &updating, &lateUpdating}; }
    std::vector<Component*> pendingLive;
    std::uint64_t nextSerial = 1;
    std::vector<GameObject*> pendingDestroy;
    bool needsCompaction = false;
    double fixedAccumulator = 0;

    std::vector<std::unique_ptr<WorldSystem>> systems;
    std::unordered_map<std::type_index, WorldSystem*> systemIndex;
    std::vector<WorldSystem*> hooks[static_cast<int>(FramePhase::Count)];
};

}  // namespace Engine
