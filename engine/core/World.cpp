/*
 * Advances the run frame by frame and manages the lifetime of objects, components and services.
 * Newly enabled components wait in a queue that is merged into the per-callback lists just before
 * a list is walked, so a walk never sees its list grow. Removal during a frame leaves holes, which
 * Compact closes at the end. Destroy only queues an object for the end of the frame, while
 * DestroyImmediate tears it down at once; both end in DestroyNow.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/StaticReset.h"

namespace Engine {

// Members are built in the order the class declares them, so the log and the clock exist before
// the application and the schedulers that take them.
World::World(std::uint64_t seed)
    : random(seed), application(log), routines(time), waits(time) {
    StaticReset::RunAll();
    objects.reserve(1024);
    components.reserve(4096);
    for (LiveList* list : LiveLists()) list->Reserve(4096);
    pendingLive.reserve(256);
}

World::~World() {
    // Teardown runs no callbacks: routines and waits go first, then the
    // objects (their components may still unregister from services), then the
    // services themselves.
    routines.Clear();
    waits.Clear();
    roots.clear();
    for (LiveList* list : LiveLists()) list->Clear();
    pendingLive.clear();
    components.clear();
    objects.clear();
    for (auto& h : hooks) h.clear();
    // With the index empty, FindSystem returns null during the rest of the teardown. Services then
    // go newest first, so one that created another during its own construction outlives it no
    // longer than that order allows.
    systemIndex.clear();
    while (!systems.empty()) systems.pop_back();
    // Runs again here so that static values do not outlast this World even if no other is made.
    StaticReset::RunAll();
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects.back();
    // Each object starts as a root; SetParent then moves it out of the root list, keeping its
    // local values.
    roots.push_back(&object);
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

void World::Destroy(GameObject& object) {
    if (object.destroyed) return;
    if (std::find(pendingDestroy.begin(), pendingDestroy.end(), &object) == pendingDestroy.end())
        pendingDestroy.push_back(&object);
}

void World::DestroyImmediate(GameObject& object) {
    if (object.destroyed) return;
    if (object.ActiveInHierarchy()) object.PropagateActivation(false);
    DestroyNow(object);
}

// Each recursive call detaches the child from this transform, which is what ends the loop.
void World::DestroyNow(GameObject& object) {
    // Children first, then the object itself.
    while (object.transform.ChildCount() > 0) {
        GameObject& child = object.transform.GetChild(object.transform.ChildCount() - 1)->GetGameObject();
        DestroyNow(child);
    }
    object.destroyed = true;
    // The object is about to be freed, so its queued pointer must go. If a child and then its
    // parent were queued, destroying the parent first also removes the child's entry here.
    std::erase(pendingDestroy, &object);
    for (auto& owned : object.components) {
        Component& c = *owned;
        c.RunDisable();
        routines.StopAll(c);
        if (c.awoken && !c.destroyed) c.OnDestroy();
        c.destroyed = true;
        for (auto& s : systems) s->OnComponentDestroyed(c);
        // The slot is nulled rather than erased, so the other entries keep their places until
        // Compact.
        std::replace(components.begin(), components.end(), &c, static_cast<Component*>(nullptr));
    }
    for (auto& s : systems) s->OnObjectDestroyed(object);
    if (object.transform.Parent()) object.transform.DetachFromParent();
    else RemoveRoot(object);
    auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == &object; });
    // This frees the object; the reference must not be used afterwards.
    if (it != objects.end()) objects.erase(it);
    needsCompaction = true;
}

void World::RemoveRoot(GameObject& object) {
    auto it = std::find(roots.begin(), roots.end(), &object);
    if (it != roots.end()) roots.erase(it);
}

void World::MoveRoot(GameObject& object, int index) {
    RemoveRoot(object);
    // As with siblings, the index counts the roots without this object, and out-of-range values
    // clamp to the ends.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, &object);
}

GameObject* World::Find(const std::string& name) const {
    for (const auto& o : objects)
        if (o->Name() == name && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

void World::Hook(FramePhase phase, WorldSystem& system) {
    auto& list = hooks[static_cast<int>(phase)];
    // Hooking twice has no further effect, and services run in the order they hooked.
    if (std::find(list.begin(), list.end(), &system) == list.end()) list.push_back(&system);
}

void World::Unhook(WorldSystem& system) {
    for (auto& list : hooks) std::erase(list, &system);
}

void World::RunPhase(FramePhase phase, float dt) {
    for (WorldSystem* s : hooks[static_cast<int>(phase)]) s->OnPhase(phase, dt);
}

void World::RemoveLive(Component& c) {
    // A component can still be waiting in the queue or already be in the lists, so both are
    // cleared.
    std::erase(pendingLive, &c);
    for (LiveList* list : LiveLists()) list->Remove(c.serial);
}

void World::MergePendingLive() {
    for (Component* c : pendingLive) {
        if (!c->callbacksEnabled) continue;
        // An unstarted component also enters its update lists below; RunCallback passes over it
        // until RunStarts has marked it started.
        if (!c->started) starting.Insert(c->serial, *c);
        if (c->ownCallbacks & Component::kFixedUpdate) fixedUpdating.Insert(c->serial, *c);
        if (c->ownCallbacks & Component::kUpdate) updating.Insert(c->serial, *c);
        if (c->ownCallbacks & Component::kLateUpdate) lateUpdating.Insert(c->serial, *c);
    }
    pendingLive.clear();
}

void World::RunCallback(LiveList& list, std::uint8_t bit, void (Component::*method)()) {
    MergePendingLive();
    // Callbacks only leave holes (disabling) or queue new entries (enabling),
    // so the list does not move while it is walked.
    const std::size_t count = list.Size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list.At(i);
        if (!c || !c->started) continue;
        (c->*method)();
        // The callback may have disabled or destroyed the component. Its slot is then empty, and
        // the comparison stops before the pointer is followed. The bit is read after the call
        // because the call itself can reveal that the callback is missing.
        if (list.At(i) == c && !(c->ownCallbacks & bit)) list.RemoveAt(i);
    }
}

void World::FixedSteps() {
    const double step = time.FixedDeltaTime();
    fixedAccumulator += time.DeltaTime();
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over; the next such
    // frame reaches 0.06 and runs three. The 1e-9 keeps rounding from losing a step that is due.
    while (fixedAccumulator + 1e-9 >= step) {
        fixedAccumulator -= step;
        RunCallback(fixedUpdating, Component::kFixedUpdate, &Component::FixedUpdate);
        RunPhase(FramePhase::FixedStep, static_cast<float>(step));
    }
}

void World::RunStarts() {
    MergePendingLive();
    const std::size_t count = starting.Size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = starting.At(i);
        if (!c) continue;
        // The slot is emptied and the flag set before Start, so nothing touches the component
        // afterwards and Start may destroy it. Components enabled by a Start wait for the next
        // frame's RunStarts.
        starting.RemoveAt(i);
        c->started = true;
        c->Start();
    }
}

void World::Step(float dt) {
    time.Advance(dt);
    input.TakeSnapshot();
    RunPhase(FramePhase::EarlyUpdate, time.DeltaTime());
    FixedSteps();

    RunStarts();
    RunCallback(updating, Component::kUpdate, &Component::Update);
    RunPhase(FramePhase::Update, time.DeltaTime());

    routines.ResumeDue();
    waits.ResumeDue();
    RunPhase(FramePhase::Tweens, time.DeltaTime());

    RunCallback(lateUpdating, Component::kLateUpdate, &Component::LateUpdate);
    RunPhase(FramePhase::LateUpdate, time.DeltaTime());
    RunPhase(FramePhase::Render, time.UnscaledDeltaTime());

    // Looping until the queue is empty also removes objects that OnDestroy handlers queue
    // meanwhile.
    while (!pendingDestroy.empty()) {
        GameObject* object = pendingDestroy.back();
        pendingDestroy.pop_back();
        if (!object->destroyed) DestroyImmediate(*object);
    }
    // Must come after the last walk, since the loops rely on entries keeping their index.
    Compact();
}

void World::Compact() {
    for (LiveList* list : LiveLists()) list->Compact();
    if (!needsCompaction) return;
    std::erase(components, nullptr);
    needsCompaction = false;
}

}  // namespace Engine
