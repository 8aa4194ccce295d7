#pragma once
// One customer: a pooled body (this component, its navigation agent and its
// eat collider) wearing a pooled look. It is placed on a seat at once or walks
// in from the seat's entrance, shows what it still wants above the seat, waits
// with patience that runs down while the day is played, eats the plates it
// ordered strictly in arrival order, pays for the whole visit once every order
// is eaten, and walks out; or, with its patience used up, leaves angry.
//
// Everything a visit starts (walk watches, delayed steps) belongs to that
// visit: a body returned to the pool drops it, so nothing of an old visit ever
// acts on a later visit of the same body.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Data/Customer.h"
#include "engine/core/Component.h"
#include "engine/core/Function.h"
#include "engine/routine/Async.h"
#include "engine/routine/CancelToken.h"

namespace Engine {
class Animator;
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace Engine

namespace Tovara {

class DynamicText;
class OPrefabInfo;
class PlateBehavior;
class SitPoint;
struct Item;

class CustomerBehavior : public Engine::Component {
public:
    static constexpr float kArrivalDistance = 0.2f;      // a walk has ended this close to its goal
    static constexpr float kEatColliderDelay = 1.6f;     // after sitting down, before plates are taken
    static constexpr float kAngryDepartureDelay = 2.0f;  // after patience ran out
    static constexpr float kDanceDelay = 1.0f;           // after the last bite
    static constexpr float kPaymentDelay = 0.6f;         // after the dance began
    static constexpr int kAngryEffectID = 800;           // shown on turning angry
    static constexpr int kLeaveEffectID = 801;           // shown on leaving angry
    static constexpr float kEffectLifetime = 2.0f;
    static constexpr glm::vec3 kEffectOffset{0.0f, 8.5f, 1.0f};  // above the head, a little forward
    // The pay text starts just above the seated customer and rises only a
    // little, so that it and the coins flying from it stay below the top bar.
    static constexpr float kPayTextHeight = 2.5f;
    static constexpr float kPayTextRise = 1.5f;  // world units per second
    static constexpr float kPayTextSize = 13.0f;
    static constexpr glm::vec4 kPayTextColor{0.0f, 1.0f, 0.0f, 1.0f};  // opaque green

    // Authored on the body template.
    Engine::NavMeshAgent* agent = nullptr;  // found on the body when not given
    Engine::Collider* eatCollider = nullptr;  // plates meet it; the customer is servable only while it is on
    float maxDuration = 20.0f;              // patience of a freshly seated customer, seconds

    // The visit.
    Customer me;                          // the record: orderCount and orders
    std::vector<const Item*> orderItems;  // orders still open, one entry per order
    std::vector<const Item*> eatenItems;  // eaten in this visit, in eating order
    Engine::Animator* animator = nullptr;  // the look's, taken at every setup
    SitPoint* currentSitPoint = nullptr;  // reserved for or taken by this customer
    float currentDuration = 0.0f;         // patience left

    CustomerBehavior();

    // Arrival number within the level; the smallest seated one is served first.
    int Index() const { return index; }
    void SetIndex(int value) { index = value; }
    // Seated and servable.
    bool IsSitting() const { return isSitting; }
    void SetIsSitting(bool value) { isSitting = value; }
    Engine::NavMeshAgent* Agent() const { return agent; }
    OPrefabInfo* Visual() const { return _visual; }
    Engine::Transform* EatHand() const { return _eatHand; }
    bool Angry() const { return _angry; }

    // Sets the customer up already seated on `empty` (the day's first batch).
    void LinkAndSetup(OPrefabInfo& customerVisualAsAPrefab, Customer customer, SitPoint& empty);
    // Sets the customer up at the entrance of `empty` and lets it walk to the seat.
    void ComeFromSpawnPoint(OPrefabInfo& customerVisualAsAPrefab, Customer customer, SitPoint& empty);
    // The walk in has ended.
    void Sit();
    // Calls `onComplete` once the body has come within kArrivalDistance of
    // `pos`, testing about once a frame, for as long as this visit lasts.
    void CheckReachedTarget(glm::vec3 pos, Engine::Action onComplete);
    // Waits for a free seat among `sitPoints` and sits down on it at once.
    void FindEmptySitpointAndSit(std::span<SitPoint* const> sitPoints);
    // Returns body and look to the pool.
    void Repool();

    // Rebuilds the seat's icons from the open orders: one icon per distinct
    // item, the most wanted first, with a count when wanted more than once.
    void UpdateDisplay();

    // A plate carrying `behaviorCurrentItem` touches this customer: it eats
    // it if it wants that item, is seated and came first among the seated.
    void EatIfOrderExists(const Item* behaviorCurrentItem, PlateBehavior& plateBehavior);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void BeginVisit(OPrefabInfo& visual, Customer&& customer, SitPoint& seat);
    void Greet();
    void Play(const std::string& state);
    // Shows a pooled effect above the head; `slot` remembers it for the visit.
    void ShowEffect(int effectID, std::size_t slot);
    void ReleaseEffects();
    void KeepSeatPose();
    static bool TutorialCardUp();
    void RunPatience(float dt);
    void LeaveAngry();
    void Dance();
    void Pay();
    DynamicText& ShowPayText(int total);
    void Earn(int total);
    bool IsFirstInLine();
    int EatenTotal() const;
    // Frees the seat if this customer still holds it.
    void FreeSeat();
    void LeaveCurrentBehaviors();
    glm::vec3 EntrancePosition() const;
    Engine::Async WatchWalk(glm::vec3 pos, Engine::Action onComplete, Engine::CancelToken token);
    Engine::Async WaitForSeatAndSit(std::span<SitPoint* const> sitPoints, Engine::CancelToken token);

    int index = 0;
    bool isSitting = false;
    bool _angry = false;
    OPrefabInfo* _visual = nullptr;
    Engine::Transform* _eatHand = nullptr;
    std::vector<int> _currentItemIds;                   // scratch of the display
    std::vector<std::pair<int, int>> _itemCounts;       // scratch of the display: id, count
    std::vector<std::pair<int, int>> _arrivalNumbers;   // scratch of the serving order: position, Index
    std::array<OPrefabInfo*, 2> _effects{};            // turning angry, leaving angry
    std::uint32_t visitScope = 0;                       // cancels the waits of a finished visit
    // The world versions of body and seat when the body last matched the seat.
    std::pair<std::uint64_t, std::uint64_t> _seatPoseMatched{};
};

}  // namespace Tovara
