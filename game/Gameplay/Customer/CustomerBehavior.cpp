/*
 * Runs one pooled customer's visit, from taking a seat to paying or leaving angry. BeginVisit
 * resets the state left by the previous visit; the customer is then either placed directly or
 * walks in and reaches Sit. While isSitting holds, Update keeps the body on the seat and drains
 * patience, and EatIfOrderExists moves portions from orderItems to eatenItems. The last portion
 * leads through Dance and Pay, an empty patience bar through LeaveAngry; both clear isSitting, so
 * whichever comes first decides the ending. Both walk to the entrance and end in Repool, and the
 * walks wait under visitScope, which is cancelled between visits.
 */
#include "Gameplay/Customer/CustomerBehavior.h"

#include <algorithm>
#include <charconv>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>
#include <stdexcept>

#include "Data/Item.h"
#include "Data/Object/OPrefabInfo.h"
#include "Gameplay/Customer/SitPoint.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Gameplay/Player/PlayerController.h"
#include "Managers/AudioManager.h"
#include "Managers/CameraManager.h"
#include "Managers/CustomerManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "Managers/UIManager.h"
#include "Managers/VfxManager.h"
#include "Managers/DynamicText.h"
#include "UI/UIs/InGameUI.h"
#include "UI/UIs/TutorialUI.h"
#include "Util/Constants.h"
#include "Util/CoroutineHelper.h"
#include "Util/EarnAnimation.h"
#include "Util/Extensions.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovara {

namespace {

using Keys = Constants::AnimationKeys::Customer;

constexpr float kRotationMatch = 0.999999f;  // quaternion dot product above which two rotations are equal
// Squared so that no root is needed: 1e-10 stands for a distance of 0.00001 units.
constexpr float kPositionMatch = 1e-10f;     // squared distance below which two positions are equal
constexpr std::size_t kOrderCapacity = 8;    // a customer orders at most 7 portions
constexpr std::size_t kQueueCapacity = 32;

CustomerManager& Customers() { return GameManager::Instance->CustomerManager(); }

// The count label of an order slot: a 3D text, or a canvas text, on the
// slot's first child or below it.
void SetCountLabel(Engine::GameObject& label, int count) {
    // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so the
    // text's length comes from the returned end pointer.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    if (auto* text3D = label.GetComponentInChildren<Engine::Text3D>(true)) text3D->text.assign(text);
    else if (auto* uiText = label.GetComponentInChildren<Engine::Text>(true)) uiText->SetText(text);
}

// Gives null for a slot without children, so callers must check before using the label.
Engine::GameObject* CountLabelOf(Engine::Image& slot) {
    Engine::Transform& t = slot.GetTransform();
    return t.ChildCount() > 0 ? &t.GetChild(0)->GetGameObject() : nullptr;
}

// Equal ids grouped, in the order each id first occurs.
void CountById(const std::vector<int>& ids, std::vector<std::pair<int, int>>& counts) {
    // Ids 4, 7, 4 give (4,2), (7,1). The search is linear, which suits the handful of portions in
    // one order.
    counts.clear();
    for (int id : ids) {
        auto it = std::find_if(counts.begin(), counts.end(), [id](const auto& entry) { return entry.first == id; });
        if (it == counts.end()) counts.emplace_back(id, 1);
        else ++it->second;
    }
}

// Largest count first; equal counts keep their order (an insertion sort,
// which is stable and needs no buffer).
void SortByCountStable(std::vector<std::pair<int, int>>& counts) {
    for (std::size_t i = 1; i < counts.size(); ++i) {
        const auto entry = counts[i];
        std::size_t j = i;
        // The strict comparison is what keeps equal counts in order: (4,1), (7,2), (9,2) becomes
        // (7,2), (9,2), (4,1), with 7 still ahead of 9.
        for (; j > 0 && counts[j - 1].second < entry.second; --j) counts[j] = counts[j - 1];
        counts[j] = entry;
    }
}

}  // namespace

// Reserves the buffers that are cleared and refilled during play, so they don't allocate until
// they outgrow these sizes. The capacities are not limits; a longer order still works.
CustomerBehavior::CustomerBehavior() {
    orderItems.reserve(kOrderCapacity);
    eatenItems.reserve(kOrderCapacity);
    _currentItemIds.reserve(kOrderCapacity);
    _itemCounts.reserve(kOrderCapacity);
    _arrivalNumbers.reserve(kQueueCapacity);
}

// Components already assigned are kept; the rest are looked up, inactive children included for the
// collider. The wait scope is made once here and serves every later visit of this pooled body.
void CustomerBehavior::Awake() {
    if (!agent) agent = GetComponent<Engine::NavMeshAgent>();
    if (!eatCollider) eatCollider = GetComponentInChildren<Engine::Collider>(true);
    if (agent) agent->SetEnabled(false);
    visitScope = GetWorld().GetWaits().CreateScope();
}

// ---- Arrival and seating ---------------------------------------------------

void CustomerBehavior::BeginVisit(OPrefabInfo& visual, Customer&& customer, SitPoint& seat) {
    // Whatever an earlier visit still waits for is dropped.
    GetWorld().GetWaits().Cancel(visitScope);
    // The body comes from a pool, so these still hold the previous visit's values. A stale _angry
    // would suppress the anger effect, and stale eatenItems would be paid for again.
    _angry = false;
    eatenItems.clear();
    orderItems.clear();
    _effects.fill(nullptr);

    _visual = &visual;
    me = std::move(customer);
    currentSitPoint = &seat;

    seat.ShowDisplay(false);
    if (seat.displayCanvas) seat.displayCanvas->worldCamera = GameManager::Instance->CameraManager().uiCamera;

    // Orders without an item are skipped, so the rest of the code can dereference every entry of
    // orderItems unchecked.
    for (const Order& order : me.orders)
        if (order.item) orderItems.push_back(order.item);

    Engine::Transform& look = visual.GetTransform();
    look.SetParent(&GetTransform(), false);
    look.SetLocalPosition(glm::vec3(0.0f));
    look.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    animator = visual.GetComponentInChildren<Engine::Animator>(true);
    // Stays hidden until the caller has placed the body; otherwise the new look would show at the
    // spot where the body was last.
    visual.GetGameObject().SetActive(false);

    currentDuration = maxDuration;
}

// Starts the visit already seated, with no walk. Unlike Sit, it neither adds the customer to the
// manager's current behaviours nor raises the player's maxSend itself.
void CustomerBehavior::LinkAndSetup(OPrefabInfo& customerVisualAsAPrefab, Customer customer, SitPoint& empty) {
    if (eatCollider) eatCollider->SetEnabled(true);
    isSitting = false;
    BeginVisit(customerVisualAsAPrefab, std::move(customer), empty);
    if (empty.spawnFrom) {
        GetTransform().SetPosition(empty.spawnFrom->Position());
        GetTransform().SetRotation(empty.spawnFrom->Rotation());
    }
    isSitting = true;
    empty.GetSitImmediate(*this);
    customerVisualAsAPrefab.GetGameObject().SetActive(true);
    Greet();
    UpdateDisplay();
    empty.ShowDisplay(true);
    // Looked up on each visit, after the look has been parented to the body, because the look can
    // differ from one visit to the next.
    _eatHand = Extensions::FindDeepChild(GetTransform(), "EatHand");
}

// Starts the visit with a walk. The eating collider stays off until shortly after Sit, and
// isSitting is still false from OnDisable, so neither patience nor the seat pose runs on the way.
void CustomerBehavior::ComeFromSpawnPoint(OPrefabInfo& customerVisualAsAPrefab, Customer customer, SitPoint& empty) {
    if (eatCollider) eatCollider->SetEnabled(false);
    BeginVisit(customerVisualAsAPrefab, std::move(customer), empty);
    // Must follow BeginVisit: EntrancePosition reads currentSitPoint, which would otherwise be the
    // previous visit's seat.
    GetTransform().SetPosition(EntrancePosition());
    empty.GetSit(*this);
    customerVisualAsAPrefab.GetGameObject().SetActive(true);
    Play(Keys::Walking);
    UpdateDisplay();
    _eatHand = Extensions::FindDeepChild(GetTransform(), "EatHand");
    CheckReachedTarget(empty.GetTransform().Position(), [this] { Sit(); });
}

void CustomerBehavior::Sit() {
    isSitting = true;
    // The walk counts as finished within kArrivalDistance of the seat, so the remaining gap is
    // closed here by a jump.
    GetTransform().SetPosition(currentSitPoint->GetTransform().Position());
    GetTransform().SetRotation(currentSitPoint->GetTransform().Rotation());
    currentSitPoint->ShowDisplay(true);
    if (PlayerController* player = GameManager::Instance->LevelManager().CurrentPlayer())
        player->maxSend += me.orderCount;
    // From here on the customer counts in IsFirstInLine. LeaveCurrentBehaviors is the counterpart
    // and runs on each way out: dancing, angry, repooled or disabled.
    Customers().CurrentBehaviors().push_back(this);
    Greet();
    Customers().UpdateRemainingCustomers();
    CoroutineHelper::DelayedAction(*this, [this] {
        if (eatCollider) eatCollider->SetEnabled(true);
    }, kEatColliderDelay);
}

void CustomerBehavior::CheckReachedTarget(glm::vec3 pos, Engine::Action onComplete) {
    WatchWalk(pos, std::move(onComplete), GetWorld().GetWaits().Token(visitScope));
}

// Polls the distance until the body is close to `pos`, then calls onComplete. The parameters are
// taken by value because they must survive the suspensions, long after the caller has returned.
// Cancelling visitScope drops the wait, so a walk from an ended visit can't seat or repool the
// body later.
Engine::Async CustomerBehavior::WatchWalk(glm::vec3 pos, Engine::Action onComplete, Engine::CancelToken token) {
    Engine::World& world = GetWorld();
    while (glm::distance(GetTransform().Position(), pos) > kArrivalDistance) {
        co_await world.GetWaits().Delay(1, token);
        if (world.GetApplication().QuitRequested()) co_return;
    }
    if (onComplete) onComplete();
}

// The span only refers to the caller's seat array, which must therefore stay alive and in place
// until a seat is found or the visit is cancelled.
void CustomerBehavior::FindEmptySitpointAndSit(std::span<SitPoint* const> sitPoints) {
    WaitForSeatAndSit(sitPoints, GetWorld().GetWaits().Token(visitScope));
}

Engine::Async CustomerBehavior::WaitForSeatAndSit(std::span<SitPoint* const> sitPoints, Engine::CancelToken token) {
    const auto firstFree = [sitPoints]() -> SitPoint* {
        for (SitPoint* seat : sitPoints)
            if (!seat->isFull) return seat;
        return nullptr;
    };
    SitPoint* seat = nullptr;
    for (;;) {
        seat = firstFree();
        co_await GetWorld().GetWaits().Delay(1, token);
        // The seat was chosen before the wait and is tested again after it, since another customer
        // may have taken it meanwhile. A taken seat, or none at all, starts the search over; with
        // every seat full this goes on until one frees up or the scope is cancelled.
        if (seat && !seat->isFull) break;
    }
    currentSitPoint = seat;
    isSitting = true;
    seat->GetSitImmediate(*this);
    if (_visual) _visual->GetGameObject().SetActive(true);
    Play(Keys::StandingIdle);
}

// The order matters: effects are detached first so they don't enter the pool with the body, and
// the look goes back before the body it hangs on. Exchanging _visual with null keeps a repeated
// call from returning the same look twice.
void CustomerBehavior::Repool() {
    if (agent) agent->SetEnabled(false);
    LeaveCurrentBehaviors();
    ReleaseEffects();
    PoolManager& pool = GameManager::Instance->PoolManager();
    if (OPrefabInfo* look = std::exchange(_visual, nullptr)) pool.RePoolObject(look);
    if (auto* info = GetComponent<OPrefabInfo>()) pool.RePoolObject(info);
}

void CustomerBehavior::OnDisable() {
    // Back in the pool, also when the level was cleared under a customer:
    // the visit is over, whatever it was doing.
    GetWorld().GetWaits().Cancel(visitScope);
    // The game manager can already be gone when the scene is torn down, and LeaveCurrentBehaviors
    // reaches the customer manager through it.
    if (GameManager::Instance) LeaveCurrentBehaviors();
    FreeSeat();
    isSitting = false;
    if (agent) agent->SetEnabled(false);
}

// ---- Order display -----------------------------------------------------------

void CustomerBehavior::UpdateDisplay() {
    // Portions with ids 4, 7, 7 become (7,2), (4,1): the first slot shows item 7 with the label 2,
    // the second shows item 4 without a label. The counts are refreshed even when there is no seat
    // to draw them on.
    _currentItemIds.clear();
    for (const Item* item : orderItems) _currentItemIds.push_back(item->id);
    CountById(_currentItemIds, _itemCounts);
    SortByCountStable(_itemCounts);
    if (!currentSitPoint) return;

    std::vector<Engine::Image*>& slots = currentSitPoint->orderImages;
    // All slots are cleared first, because an order that shrank, or an earlier customer with more
    // distinct items, would leave old icons showing.
    for (Engine::Image* slot : slots) {
        slot->GetGameObject().SetActive(false);
        if (Engine::GameObject* label = CountLabelOf(*slot)) label->SetActive(false);
    }
    // A seat with fewer slots than distinct items shows the most wanted ones.
    const std::size_t shown = std::min(_itemCounts.size(), slots.size());
    for (std::size_t k = 0; k < shown; ++k) {
        const auto [id, count] = _itemCounts[k];
        Engine::Image& slot = *slots[k];
        slot.GetGameObject().SetActive(true);
        // Always finds an item, since the ids were collected from orderItems just above; the
        // dereference below relies on that.
        const auto first = std::find_if(orderItems.begin(), orderItems.end(),
                                        [id = id](const Item* item) { return item->id == id; });
        slot.sprite = (*first)->icon;
        if (count < 2) continue;
        if (Engine::GameObject* label = CountLabelOf(slot)) {
            label->SetActive(true);
            SetCountLabel(*label, count);
        }
    }
}

// ---- Every frame: seat pose and patience -----------------------------------------

void CustomerBehavior::Update() {
    if (isSitting && currentSitPoint) KeepSeatPose();
    if (isSitting && currentDuration > 0.0f && GameManager::Instance->CurrentState() == GameState::InGame &&
        !TutorialCardUp())
        RunPatience(GetWorld().GetTime().DeltaTime());
    // The bar belongs to the customer holding the seat: once another one has
    // it, a customer walking out no longer writes over the newcomer's bar.
    if (currentSitPoint && currentSitPoint->fillImage && currentSitPoint->sitting == this)
        currentSitPoint->fillImage->SetFillAmount(maxDuration > 0.0f ? currentDuration / maxDuration : 0.0f);
}

bool CustomerBehavior::TutorialCardUp() {
    // While a tutorial card holds the player's taps, nobody can be served,
    // so nobody waits: patience stands still.
    const GameManager& game = *GameManager::Instance;
    // The tutorial screen may be absent, in which case patience runs normally.
    const TutorialUI* tutorial = game.UIManager().tutorialUI;
    return tutorial && tutorial->tutorialActive && !game.LevelManager().TutorialPlayed();
}

void CustomerBehavior::KeepSeatPose() {
    Engine::Transform& body = GetTransform();
    const Engine::Transform& seat = currentSitPoint->GetTransform();
    // Neither moved since the pose last matched the seat: it still does.
    const std::pair<std::uint64_t, std::uint64_t> poses{body.WorldVersion(), seat.WorldVersion()};
    // Versions are compared instead of poses, so a customer resting on an unmoved seat costs no
    // rotation or position maths.
    if (poses == _seatPoseMatched) return;
    bool matched = true;
    const glm::quat seatRotation = seat.Rotation();
    if (glm::dot(body.Rotation(), seatRotation) <= kRotationMatch) {
        // Rotation is set at once, while position is left to the agent, which walks the body back.
        // Without an agent a position gap is accepted as it is.
        body.SetRotation(seatRotation);
        matched = false;
    }
    const glm::vec3 seatPosition = seat.Position();
    if (glm::distance2(body.Position(), seatPosition) >= kPositionMatch && agent) {
        agent->SetDestination(seatPosition);
        matched = false;
    }
    // Only a matching pose is remembered. After a correction the pair is reset, so the comparison
    // is made again rather than skipped while the agent is still on its way.
    _seatPoseMatched = matched ? poses : std::pair<std::uint64_t, std::uint64_t>{};
}

// With a maxDuration of 40, anger starts at 20 and the departure is scheduled at 0. _angry limits
// the first to once per visit.
void CustomerBehavior::RunPatience(float dt) {
    currentDuration -= dt;
    if (currentDuration <= 0.0f) {
        // Exactly zero closes the `currentDuration > 0` test in Update, so the departure is
        // scheduled once and not again on each following frame.
        currentDuration = 0.0f;
        CoroutineHelper::DelayedAction(*this, [this] { LeaveAngry(); }, kAngryDepartureDelay);
    }
    if (currentDuration <= maxDuration * 0.5f && !_angry) {
        _angry = true;
        ShowEffect(kAngryEffectID, 0);
        Play(Keys::Angry);
    }
}

void CustomerBehavior::LeaveAngry() {
    // Its last order was eaten in the meantime: the satisfied departure has
    // begun and is the one that takes effect.
    if (!isSitting) return;
    // Frees the seat for the next customer but leaves currentSitPoint set, because the entrance
    // and the display below are still reached through it.
    FreeSeat();
    ShowEffect(kLeaveEffectID, 1);
    GameManager::Instance->AudioManager().Play(AudioManager::AngrySound);
    isSitting = false;
    // Nobody will eat what it still wanted: those orders leave the player's queue.
    if (PlayerController* player = GameManager::Instance->LevelManager().CurrentPlayer())
        player->OnOrdersAbandoned(orderItems);
    Play(Keys::Walking);
    const glm::vec3 entrance = EntrancePosition();
    if (agent) agent->SetDestination(entrance);
    LeaveCurrentBehaviors();
    currentSitPoint->ShowDisplay(false);
    CheckReachedTarget(entrance, [this] { Repool(); });
}

// ---- Eating and payment ------------------------------------------------------

void CustomerBehavior::EatIfOrderExists(const Item* behaviorCurrentItem, PlateBehavior& plateBehavior) {
    // Matches by item pointer, whereas the display groups by id. A plate that fails any of these
    // checks leaves the customer and the plate unchanged.
    const auto wanted = std::find(orderItems.begin(), orderItems.end(), behaviorCurrentItem);
    if (wanted == orderItems.end() || !isSitting) return;
    if (!IsFirstInLine()) return;

    Play(Keys::Eat);
    GameManager::Instance->AudioManager().Play(AudioManager::EatSound);
    // Removes a single portion, so a customer who ordered the same item twice needs two plates.
    // `wanted` is still valid here because nothing above has changed orderItems.
    orderItems.erase(wanted);
    UpdateDisplay();
    plateBehavior.SetIsEaten(true);
    if (ItemBehavior* food = plateBehavior.CurrentItemBehavior()) food->GetEat(_eatHand);
    eatenItems.push_back(behaviorCurrentItem);
    if (!orderItems.empty()) return;

    // The last order: out of play at once, dancing a second later.
    currentSitPoint->ShowDisplay(false);
    // Stops patience and the seat pose, refuses further plates, and makes an angry departure that
    // is already scheduled return without effect.
    isSitting = false;
    CoroutineHelper::DelayedAction(*this, [this] { Dance(); }, kDanceDelay);
}

// Pairs each seated customer's position in the list with its index and hands them to the manager;
// this customer may eat only if the answer is its own index. The member buffer is reused from call
// to call.
bool CustomerBehavior::IsFirstInLine() {
    _arrivalNumbers.clear();
    const std::vector<CustomerBehavior*>& seated = Customers().CurrentBehaviors();
    for (std::size_t k = 0; k < seated.size(); ++k) _arrivalNumbers.emplace_back(static_cast<int>(k), seated[k]->Index());
    return CustomerManager::GetLowestIdInBehaviors(_arrivalNumbers) == index;
}

void CustomerBehavior::Dance() {
    // Seat and place in line are given up before the dance, so neither the next guest nor the next
    // in line has to wait for the payment.
    FreeSeat();
    LeaveCurrentBehaviors();
    Play(Keys::HipHopDancing);
    CoroutineHelper::DelayedAction(*this, [this] { Pay(); }, kPaymentDelay);
}

void CustomerBehavior::Pay() {
    const int total = EatenTotal();
    DynamicText& text = ShowPayText(total);
    const UIManager& screens = GameManager::Instance->UIManager();
    Engine::Image* moneyImage = screens.inGameUI ? screens.inGameUI->moneyImage : nullptr;
    // The money is credited by the callback, while the walk out starts right away. `total` is
    // captured by value, so the amount is fixed now and doesn't depend on eatenItems later.
    EarnAnimation::AnimateEarn(text.GetTransform(), screens.canvas, CurrencyType::Money, static_cast<float>(total),
                               moneyImage, [this, total] { Earn(total); });
    const glm::vec3 entrance = EntrancePosition();
    if (agent) agent->SetDestination(entrance);
    Play(Keys::Walking);
    CheckReachedTarget(entrance, [this] { Repool(); });
}

DynamicText& CustomerBehavior::ShowPayText(int total) {
    OPrefabInfo* pooled = GameManager::Instance->PoolManager().GetFromPool(DynamicText::PrefabID);
    auto* text = pooled->GetComponent<DynamicText>();
    if (!text) throw std::runtime_error("The floating text template (-1) carries no DynamicText.");
    // Room for the two leading characters and the 11 of the longest int. A total of 45 gives
    // "+$45".
    char context[16] = "+$";
    const auto end = std::to_chars(context + 2, context + sizeof context, total).ptr;
    text->Play(std::string_view(context, static_cast<std::size_t>(end - context)), kPayTextColor,
               GetTransform().Position() + glm::vec3(0.0f, kPayTextHeight, 0.0f), glm::vec3(0.0f), kPayTextSize,
               kPayTextRise);
    return *text;
}

void CustomerBehavior::Earn(int total) {
    LevelManager& levels = GameManager::Instance->LevelManager();
    // Read before the money is added, because the screen is given both the new and the old amount:
    // 120 earned plus 45 passes 165 and 120.
    const int previous = levels.CurrentEarnedDollar();
    if (InGameUI* screen = GameManager::Instance->UIManager().inGameUI)
        screen->UpdateTargetDollarText(levels.TargetDollar(), EconomyManager::SaturatingAdd(previous, total), previous);
    levels.AddEarnedDollar(total);
}

int CustomerBehavior::EatenTotal() const {
    int total = 0;
    // eatenItems holds one entry per portion, so two portions at 15 and one at 10 make 40. Nothing
    // eaten gives 0.
    for (const Item* item : eatenItems) total = EconomyManager::SaturatingAdd(total, item->sellPrice);
    return total;
}

// ---- Small pieces --------------------------------------------------------------

void CustomerBehavior::Greet() {
    const int pick = GetWorld().GetRandom().Range(1, 3);
    Play(pick == 1 ? Keys::Waving : Keys::Waving2);
}

void CustomerBehavior::Play(const std::string& state) {
    // A look without an animator goes through the whole visit unanimated.
    if (animator) animator->Play(state);
}

// Hangs the effect on the body so that it follows the customer. Slot 0 holds the anger effect and
// slot 1 the leaving one; separate slots let ReleaseEffects find both when they overlap.
void CustomerBehavior::ShowEffect(int effectID, std::size_t slot) {
    OPrefabInfo* effect = GameManager::Instance->VfxManager().GetParticleById(effectID, kEffectLifetime);
    if (!effect) return;
    Engine::Transform& t = effect->GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetLocalPosition(kEffectOffset);
    _effects[slot] = effect;
}

void CustomerBehavior::ReleaseEffects() {
    // An effect still playing stays where it is instead of going into the
    // pool with the body; the effects manager returns it when its time is up.
    Engine::Transform* levelParent = GameManager::Instance->LevelManager().levelParent;
    for (OPrefabInfo*& effect : _effects) {
        // The parent check skips an effect that has since been moved elsewhere: its remembered
        // pointer no longer belongs to this visit.
        if (effect && effect->GetTransform().Parent() == &GetTransform())
            effect->GetTransform().SetParent(levelParent, true);
        effect = nullptr;
    }
}

void CustomerBehavior::FreeSeat() {
    // currentSitPoint outlives the stay, so the seat may already hold someone else. The ownership
    // test lets this run again from OnDisable without evicting the newcomer.
    if (currentSitPoint && currentSitPoint->sitting == this) currentSitPoint->Empty();
}

void CustomerBehavior::LeaveCurrentBehaviors() { Customers().RemoveBehavior(*this); }

// Falls back from the seat's spawn point to the seat itself, and without a seat to the body's own
// position, where a walk counts as finished at once.
glm::vec3 CustomerBehavior::EntrancePosition() const {
    if (!currentSitPoint) return GetTransform().Position();
    const Engine::Transform* entrance = currentSitPoint->spawnFrom;
    return entrance ? entrance->Position() : currentSitPoint->GetTransform().Position();
}

}  // namespace Tovara
