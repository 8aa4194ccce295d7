/*
 * Keeps one ring queue of idle copies per template id and moves copies between those queues and
 * the level's list of lent objects. Initialize must run first: it checks the catalogue, then
 * builds the start-up copies through CreateCopy, which Extend also uses when a queue runs dry.
 * GetFromPool and RePoolObject are the two halves of a loan, and each copy's pooled flag tells
 * which side it is on. Levels() goes through GameManager::Instance, so that must be set
 * beforehand.
 */
#include "Managers/PoolManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "Data/GamePrefabsData.h"
#include "Data/IPrefabTemplate.h"
#include "Data/Object/OPrefabInfo.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Util/Constants.h"
#include "engine/core/World.h"

namespace Tovara {

namespace {

// Fills the first occurrence of each mark, {0} before {1}; a mark the text lacks is skipped.
std::string Format(std::string text, const std::string& first, const std::string& second) {
    auto replace = [&text](const std::string& mark, const std::string& value) {
        const auto at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), value);
    };
    replace("{0}", first);
    replace("{1}", second);
    return text;
}

std::string Describe(const PrefabData& entry) {
    std::string name = entry.prefab ? "\"" + entry.prefab->Name() + "\" " : std::string();
    return "Pool template " + name + "(id " + std::to_string(entry.id) + ")";
}

LevelManager& Levels() { return GameManager::Instance->LevelManager(); }

}  // namespace

void PoolManager::IdleQueue::Push(OPrefabInfo* copy) {
    if (count == slots.size()) {
        // Only when the pool gains copies: unroll the ring into a larger one.
        std::vector<OPrefabInfo*> grown;
        // A full ring of 4 with head 2 holds its oldest copy in slot 2, so slots 2, 3, 0, 1 are
        // copied to 0 to 3 and the new copy lands in slot 4. The minimum of 4 covers the very
        // first push, when there are no slots and the modulo below would divide by zero.
        grown.reserve(std::max<std::size_t>(4, slots.size() * 2));
        for (std::size_t i = 0; i < count; ++i) grown.push_back(slots[(head + i) % slots.size()]);
        grown.resize(grown.capacity(), nullptr);
        slots.swap(grown);
        head = 0;
    }
    slots[(head + count) % slots.size()] = copy;
    ++count;
}

// Returns null on an empty queue; that check also keeps the modulo away from a ring that has no
// slots yet.
OPrefabInfo* PoolManager::IdleQueue::Pop() {
    if (count == 0) return nullptr;
    OPrefabInfo* copy = slots[head];
    slots[head] = nullptr;
    head = (head + 1) % slots.size();
    --count;
    return copy;
}

void PoolManager::Validate(std::vector<std::string>& problems) const {
    if (extendSize < 1)
        problems.push_back("Pool extendSize is " + std::to_string(extendSize) +
                           "; a template that runs out needs at least 1 more copy.");
    if (!prefabData) return;
    std::unordered_set<int> seen;
    for (const PrefabData& entry : prefabData->PrefabDataList) {
        if (!entry.prefab) problems.push_back(Describe(entry) + " has no template object.");
        // CreatePool casts sizes to an unsigned type, where -1 would turn into an enormous
        // reservation.
        if (entry.size < 0) problems.push_back(Describe(entry) + " has a negative size " + std::to_string(entry.size) + ".");
        if (!seen.insert(entry.id).second) problems.push_back(Describe(entry) + " is listed twice.");
    }
}

bool PoolManager::HasTemplate(int id) const { return prefabData && prefabData->Find(id); }

void PoolManager::Initialize() {
    std::vector<std::string> problems;
    Validate(problems);
    // Every problem is logged, but the exception carries only the first. This throw sits outside
    // the try block, so its message is not logged a second time; the catch serves the errors
    // CreateCopy raises.
    for (const std::string& problem : problems) GetWorld().GetLog().Write(problem);
    if (!problems.empty()) throw std::runtime_error(problems.front());
    try {
        CreatePool();
    } catch (const std::runtime_error& rejected) {
        GetWorld().GetLog().Write(rejected.what());
        throw;
    }
}

void PoolManager::CreatePool() {
    if (!poolParent) poolParent = &GetWorld().CreateObject("Pool", &GetTransform()).GetTransform();
    if (!prefabData) return;
    std::size_t total = 0;
    for (const PrefabData& entry : prefabData->PrefabDataList) total += static_cast<std::size_t>(entry.size);
    copies.reserve(total);
    // Room for all start-up copies is reserved now, so that lending them does not reallocate the
    // list until it holds more than total entries.
    Levels().currentObjects.reserve(total);
    // Every lent copy is parented to the level while in play.
    if (Engine::Transform* level = Levels().levelParent)
        level->ReserveChildren(static_cast<std::size_t>(level->ChildCount()) + total);
    for (const PrefabData& entry : prefabData->PrefabDataList) {
        for (int i = 0; i < entry.size; ++i) {
            OPrefabInfo& copy = CreateCopy(entry);
            copy.GetGameObject().SetName(entry.prefab->Name());
        }
    }
}

OPrefabInfo& PoolManager::CreateCopy(const PrefabData& entry) {
    Engine::GameObject& object = entry.prefab->Instantiate(GetWorld(), poolParent);
    OPrefabInfo* copy = object.GetComponent<OPrefabInfo>();
    if (!copy) throw std::runtime_error(Describe(entry) + " has no OPrefabInfo on its root.");
    // RePoolObject picks the queue by the copy's own prefabID, while this function files it under
    // entry.id. If the two differed, a returned copy would join another template's queue.
    if (copy->prefabID != entry.id)
        throw std::runtime_error(Describe(entry) + " makes copies marked with id " + std::to_string(copy->prefabID) + ".");
    object.SetActive(false);
    copies.push_back(copy);
    copy->pooled = true;
    idle[entry.id].Push(copy);
    return *copy;
}

void PoolManager::Extend(int objectID) {
    // At least one copy is made even if extendSize was lowered after validation, because
    // GetFromPool uses the popped copy without a null check.
    const int count = std::max(extendSize, 1);
    GetWorld().GetLog().Write(
        Format(Constants::Messages::PoolExtendedMessage, std::to_string(objectID), std::to_string(count)));
    const PrefabData* entry = prefabData ? prefabData->Find(objectID) : nullptr;
    if (!entry || !entry->prefab)
        throw std::out_of_range("No template with id " + std::to_string(objectID) + " in the pool's catalogue.");
    Levels().currentObjects.reserve(Levels().currentObjects.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) CreateCopy(*entry);
}

OPrefabInfo* PoolManager::GetFromPool(int objectID) {
    auto found = idle.find(objectID);
    if (found == idle.end() || found->second.Count() == 0) {
        Extend(objectID);
        // Looked up again because CreateCopy may have inserted the queue, and an insertion can
        // rehash the map and invalidate the iterator.
        found = idle.find(objectID);
    }
    OPrefabInfo* copy = found->second.Pop();
    // The copy is marked and listed as lent before it is activated, so code that runs on
    // activation already sees it as in play.
    copy->pooled = false;
    LevelManager& levels = Levels();
    levels.currentObjects.push_back(&copy->GetTransform());
    copy->GetGameObject().SetActive(true);
    copy->GetTransform().SetParent(levels.levelParent, true);
    return copy;
}

// Null and already idle copies are ignored. A copy missing from the level's list is still taken
// back.
void PoolManager::RePoolObject(OPrefabInfo* gameObjectToPool) {
    if (!gameObjectToPool || gameObjectToPool->pooled) return;
    OPrefabInfo& copy = *gameObjectToPool;
    auto& lent = Levels().currentObjects;
    const auto listed = std::find(lent.begin(), lent.end(), &copy.GetTransform());
    if (listed != lent.end()) lent.erase(listed);
    // Marked idle before Park deactivates it, so a nested call for the same copy during
    // deactivation returns at once instead of queuing it twice.
    copy.pooled = true;
    idle[copy.prefabID].Push(&copy);
    Park(copy);
}

void PoolManager::Park(OPrefabInfo& copy) {
    // Deactivated before it moves: a copy that rides under another returned
    // copy must not come alive for a moment under the pool's parent.
    copy.GetGameObject().SetActive(false);
    copy.GetTransform().SetParent(poolParent, true);
}

std::size_t PoolManager::IdleCount(int id) const {
    // Uses find because operator[] would insert a queue, which a const method cannot do; an
    // unknown id counts as 0.
    const auto found = idle.find(id);
    return found == idle.end() ? 0 : found->second.Count();
}

std::size_t PoolManager::IdleCount() const {
    std::size_t total = 0;
    for (const auto& [id, queue] : idle) total += queue.Count();
    return total;
}

}  // namespace Tovara
