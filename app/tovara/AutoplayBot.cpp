/*
 * Plays the game from outside by queuing at most one tap per frame. BeforeFrame first lets
 * PressScreenButton deal with whatever button is up and turns to a throw only if that did not tap,
 * so a button press and a throw never share a frame. AfterFrame watches for changes of game state:
 * entering a day fills startOfDay, and a win or fail completes a copy of it and hands it to the
 * report callback. The waits are measured in unscaled time.
 */
#include "tovara/AutoplayBot.h"

#include <algorithm>
#include <array>

#include "Data/CurrencyType.h"
#include "Data/Item.h"
#include "Data/Order.h"
#include "Data/Upgrades/DishwasherUpgrade.h"
#include "Data/Upgrades/ItemUpgrade.h"
#include "Data/Upgrades/StaminaUpgrade.h"
#include "Gameplay/Customer/CustomerBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "Managers/CustomerManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/InputManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "Data/Object/OPrefabInfo.h"
#include "Managers/UIManager.h"
#include "Managers/UpgradeManager.h"
#include "UI/UIs/FailUI.h"
#include "UI/UIs/MenuUI.h"
#include "UI/UIs/TermsAndConditionsController.h"
#include "UI/UIs/TutorialUI.h"
#include "UI/UIs/UpgradeUI.h"
#include "UI/UIs/WinUI.h"
#include "Gameplay/Tutorial/TutorialBehavior.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineComputer.h"
#include "Data/Level.h"

#include <nlohmann/json.hpp>

namespace Tovara::App {

namespace {
// Riding plates closer than this to the start of the belt would be hit.
constexpr float kClearDistance = 1.6f;

// Candidate spots for a throw, as fractions of the screen: the first one
// with no interface element under it is tapped.
constexpr std::array<glm::vec2, 4> kFieldSpots{{{0.5f, 0.45f}, {0.5f, 0.55f}, {0.3f, 0.5f}, {0.7f, 0.5f}}};

// Null counts as not visible, so callers may pass element pointers that were never set.
bool Visible(const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }
}  // namespace

std::string AutoplayBot::DayResult::Line() const {
    return "Day " + std::to_string(day) + ": " + (won ? "Win" : "Fail") + " earned " + std::to_string(earned) +
           " target " + std::to_string(target) + " money " + std::to_string(money);
}

std::string AutoplayBot::DayResult::Json() const {
    const nlohmann::json record{{"attempt", attempt},       {"day", day},
                                {"won", won},               {"earned", earned},
                                {"target", target},         {"money", money},
                                {"moneyAtStart", moneyAtStart}, {"menuStep", menuStep},
                                {"staminaStep", staminaStep},   {"dishwasherStep", dishwasherStep},
                                {"restaurant", restaurant}, {"restaurantName", restaurantName},
                                {"orders", orders},         {"worth", worth}};
    // dump() without an indent keeps the record on one line, and a line break inside a name is
    // escaped. The library sorts the keys by name, so the output does not follow the order above.
    // It throws if restaurantName is not valid UTF-8.
    return record.dump();
}

// The seed is mixed with a constant so that slips does not repeat the sequence of a generator
// seeded with the World's seed itself, while equal seeds still give equal slips.
AutoplayBot::AutoplayBot(Engine::World& w, DayReport report, BotProfile botProfile)
    : world(w),
      onDayEnd(std::move(report)),
      profile(std::move(botProfile)),
      slips(w.GetRandom().GetSeed() ^ 0x5eed'b07'5119ULL) {}

void AutoplayBot::BeforeFrame() {
    GameManager* game = GameManager::Instance;
    if (!game || world.GetTime().FrameCount() == 0) return;  // start-up runs in the first frame
    if (PressScreenButton()) return;
    if (game->CurrentState() != GameState::InGame) return;
    if (profile.human)
        PlayDayAsPerson();
    else
        PlayDay();
}

bool AutoplayBot::CanPress(const Engine::Button* button) const { return Visible(button) && button->interactable; }

// Queues a tap at the element's centre and returns false if there is no element or it has no
// RectTransform. Setting lastPress makes the next button wait a full readPause; throws go through
// TapField and leave it alone.
bool AutoplayBot::Tap(Engine::Component* element) {
    auto* rect = element ? element->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return false;
    world.GetInput().QueueTap(rect->ScreenCenter());
    lastPress = world.GetTime().UnscaledTime();
    return true;
}

// Two waits must both have passed: the time since this button came into view and the time since
// the last press. With a readPause of 0.4, a button seen at 10.0 is pressed from 10.4 on, and if
// it stays up, as a shop line does, again from 10.8 on. A change of button, also to none, restarts
// the first wait.
bool AutoplayBot::PressScreenButton() {
    const double now = world.GetTime().UnscaledTime();
    Engine::Component* button = ScreenButton();
    if (button != lookingAt) {
        lookingAt = button;
        lookingSince = now;
    }
    if (!button || now - lookingSince < profile.readPause || now - lastPress < profile.readPause) return false;
    return Tap(button);
}

// The cases are tried from the most to the least urgent screen. Null means nothing to press now,
// and BeforeFrame may then still throw if a day is running.
Engine::Component* AutoplayBot::ScreenButton() {
    UIManager& ui = GameManager::Instance->UIManager();
    // Looked up once, even if nothing is found, so that the scene is not searched every frame. The
    // controller must therefore exist by the first call.
    if (!termsLookedUp) {
        terms = world.FindObjectOfType<TermsAndConditionsController>(true);
        termsLookedUp = true;
    }
    if (terms && CanPress(terms->acceptButton)) return terms->acceptButton;

    if (ui.tutorialUI && ui.tutorialUI->tutorialActive) {
        TutorialBehavior* step = ui.tutorialUI->current;
        if (step && Visible(step->continueImage) && step->continueImage->raycastTarget) return step->continueImage;
        return nullptr;  // the step's continue area is not open yet
    }
    // An open shop decides alone: even when ShopButton finds nothing to press, no button of
    // another screen is considered.
    if (ui.upgradeUI && Visible(ui.upgradeUI)) return ShopButton();
    if (ui.winUI && Visible(ui.winUI)) {
        // The first button that can be pressed wins, so getButton is used only while nextButton
        // cannot be. If neither can, the later cases are still tried.
        for (Engine::Button* b : {ui.winUI->nextButton, ui.winUI->getButton})
            if (CanPress(b)) return b;
    }
    if (ui.failUI && Visible(ui.failUI)) {
        for (Engine::Button* b : {ui.failUI->retryButton, ui.failUI->noThanksButton})
            if (CanPress(b)) return b;
    }
    // The start element is an event trigger, not a Button, so there is no interactable flag to
    // test with CanPress; the visible menu and the state stand in for it.
    if (GameManager::Instance->CurrentState() == GameState::Menu && ui.menuUI && Visible(ui.menuUI))
        return ui.menuUI->startButtonEventTrigger;
    return nullptr;
}

// Returns one button per call. After each purchase the lines are judged again from the top, so an
// earlier line that is still open is bought again before a later one.
Engine::Component* AutoplayBot::ShopButton() {
    UpgradeUI& shop = *GameManager::Instance->UIManager().upgradeUI;
    for (UpgradeButton* line : {&shop.ItemButton, &shop.StaminaButton, &shop.DishwasherButton})
        if (CanPress(line->button)) return line->button;
    return CanPress(shop.okButton) ? shop.okButton : nullptr;
}

// Acts only on the frame where the state differs from the last one seen, so each day is recorded
// once however long its end screen stays up.
void AutoplayBot::AfterFrame() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    const GameState state = game->CurrentState();
    if (state == lastState) return;
    const LevelManager& level = game->LevelManager();
    if (state == GameState::InGame) {
        // Kept from the start, so the report names the day that was played even if CurrentLevel
        // has moved on by its end.
        dayPlaying = level.CurrentLevel();
        const UpgradeManager& upgrades = game->UpgradeManager();
        startOfDay.moneyAtStart = game->EconomyManager().Amount(CurrencyType::Money);
        startOfDay.menuStep = upgrades.CurrentLevelOfItemUpgrade();
        startOfDay.staminaStep = upgrades.CurrentLevelOfStaminaUpgrade();
        startOfDay.dishwasherStep = upgrades.CurrentLevelOfDishwasherUpgrade();
        startOfDay.restaurant = level.currentLevel ? level.currentLevel->levelID : 0;
        startOfDay.restaurantName = level.currentLevel ? level.currentLevel->environmentName : "";
        const PlayerController* player = level.CurrentPlayer();
        startOfDay.orders = player ? static_cast<int>(player->remainingOrders.size()) : 0;
        // startOfDay is reused from day to day, so the sum must start again at zero. Orders paying
        // 5, 8 and 7 give orders 3 and worth 20. Every order needs an item here.
        startOfDay.worth = 0;
        if (player)
            for (const Order& order : player->remainingOrders) startOfDay.worth += order.item->sellPrice;
    }
    if (state == GameState::Win || state == GameState::Fail) {
        // Worked on as a copy: the values from the start of the day stay as they were, and only
        // the outcome is added.
        DayResult result = startOfDay;
        result.attempt = daysFinished + 1;
        result.day = dayPlaying;
        result.won = state == GameState::Win;
        result.earned = level.CurrentEarnedDollar();
        result.target = level.TargetDollar();
        result.money = game->EconomyManager().Amount(CurrencyType::Money);
        // Counted before the callback runs, so DaysFinished() read inside it already includes this
        // day and equals result.attempt.
        ++daysFinished;
        if (onDayEnd) onDayEnd(result);
    }
    lastState = state;
}

// The exact bot judges the plate in hand afresh every frame and throws as soon as all conditions
// hold. Each early return just means trying again next frame.
void AutoplayBot::PlayDay() {
    GameManager& game = *GameManager::Instance;
    PlayerController* player = game.LevelManager().CurrentPlayer();
    if (!player || !game.InputManager().InputAllowed() || game.InputManager().Tapped()) return;
    const PlateBehavior* plate = player->CurrentPlate();
    if (!plate || !plate->CurrentItem()) return;
    const double now = world.GetTime().UnscaledTime();
    if (plate != heldPlate) {
        heldPlate = plate;
        heldSince = now;
    }
    // Throws only if the stamina left afterwards is not negative: with a cost of 10, a value of 10
    // is enough and 9 waits. Without a stamina component there is no limit.
    const PlayerStamina* stamina = player->Stamina();
    if (stamina && stamina->Current() - stamina->reduceStaminaOnThrow < 0.0f) return;
    if (!BeltStartIsClear()) return;
    // The timeout keeps an unwanted plate from blocking the hand for good. It overrides only the
    // orders; stamina and a clear belt start were required above.
    if (WantsCurrentPlate(*plate->CurrentItem()) || now - heldSince >= profile.stallTimeout) TapField();
}

// A chance of zero draws no number, so it does not shift the sequence of slips. The draw is below
// 1, so a chance of 1 always succeeds.
bool AutoplayBot::Chance(double p) { return p > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(slips) < p; }

void AutoplayBot::PlayDayAsPerson() {
    GameManager& game = *GameManager::Instance;
    PlayerController* player = game.LevelManager().CurrentPlayer();
    if (!player || !game.InputManager().InputAllowed() || game.InputManager().Tapped()) return;
    const double now = world.GetTime().UnscaledTime();
    if (now < nextThrowAt) return;
    const PlateBehavior* plate = player->CurrentPlate();
    if (profile.blind) {
        // Taps on the beat, plate or not, stamina or not.
        TapField();
        nextThrowAt = now + profile.tapSpacing;
        return;
    }
    if (!plate || !plate->CurrentItem()) return;
    if (plate != heldPlate) {  // a new plate: how this one will be judged is decided once
        heldPlate = plate;
        heldSince = now;
        sendAnyway = Chance(profile.wrongPlateChance);
        skipBeltCheck = Chance(profile.misjudgeChance);
    }
    if (now - heldSince < profile.reaction) return;
    // Comes after the reaction delay, so the cards are read only while a plate is being judged,
    // and the reading may be older than glanceEvery when a plate arrives.
    if (now >= nextGlanceAt) GlanceAtOrders();
    const PlayerStamina* stamina = player->Stamina();
    if (stamina && stamina->Current() - stamina->reduceStaminaOnThrow < 0.0f) return;
    if (!skipBeltCheck && !BeltStartIsClear()) return;
    const Item& item = *plate->CurrentItem();
    const auto seen = seenWanted.find(&item);
    // Compares remembered orders with the plates riding right now: two seen and one underway means
    // wanted, two underway means not. Food missing from the last reading counts as unwanted.
    const bool wanted = seen != seenWanted.end() && seen->second > Underway(item);
    if (!wanted && !sendAnyway && now - heldSince < profile.stallTimeout) return;
    TapField();
    // With a spacing of 0.75 and a jitter of 0.3, the next throw comes 0.75 to 1.05 s from now at
    // the earliest.
    nextThrowAt = now + profile.tapSpacing + std::uniform_real_distribution<double>(0.0, profile.tapJitter)(slips);
}

void AutoplayBot::GlanceAtOrders() {
    seenWanted.clear();
    for (const CustomerBehavior* customer : GameManager::Instance->CustomerManager().CurrentBehaviors())
        if (customer->IsSitting())
            for (const Item* item : customer->orderItems) ++seenWanted[item];
    nextGlanceAt = world.GetTime().UnscaledTime() + profile.glanceEvery;
}

// The cached list is rebuilt only when the number of copies changes, so it relies on copies
// staying in the pool once made. It also holds inactive plates, which callers must skip
// themselves.
const std::vector<PlateBehavior*>& AutoplayBot::Plates() {
    const auto& copies = GameManager::Instance->PoolManager().Copies();
    if (copies.size() != poolCopiesSeen) {
        plates.clear();
        for (OPrefabInfo* copy : copies)
            if (copy->prefabID == PlayerController::PlatePrefabID)
                if (auto* plate = copy->GetComponent<PlateBehavior>()) plates.push_back(plate);
        poolCopiesSeen = copies.size();
    }
    return plates;
}

bool AutoplayBot::WantsCurrentPlate(const Item& item) {
    // Seated customers' open orders of this item, against the plates of it
    // already on their way.
    int wanted = 0;
    for (const CustomerBehavior* customer : GameManager::Instance->CustomerManager().CurrentBehaviors()) {
        if (!customer->IsSitting()) continue;
        // Orders are matched by address, so an order and a plate must point to the same Item
        // object.
        wanted += static_cast<int>(std::count(customer->orderItems.begin(), customer->orderItems.end(), &item));
    }
    return wanted > Underway(item);
}

// Counts the plates that can still serve an order of this item: active, placed, and neither eaten
// nor cracked.
int AutoplayBot::Underway(const Item& item) {
    int underway = 0;
    for (const PlateBehavior* plate : Plates())
        if (plate->GetGameObject().ActiveInHierarchy() && plate->IsPlaced() && !plate->IsEaten() &&
            !plate->IsCracked() && plate->CurrentItem() == &item)
            ++underway;
    return underway;
}

// Without a path, or with one that has no points, nothing can be in the way. Unlike in Underway,
// an eaten plate still counts, as it can still be hit.
bool AutoplayBot::BeltStartIsClear() {
    const Engine::SplineComputer* path = GameManager::Instance->LevelManager().CurrentSpline();
    if (!path || path->PointCount() == 0) return true;
    const glm::vec3 start = path->EvaluatePosition(0.0);
    for (const PlateBehavior* plate : Plates()) {
        if (!plate->GetGameObject().ActiveInHierarchy() || !plate->IsPlaced() || plate->IsCracked()) continue;
        const glm::vec3 d = plate->GetTransform().Position() - start;
        // Compares squares to avoid a root: the limit is 1.6 * 1.6 = 2.56, so an offset of (1, 0,
        // 1) gives 2 and blocks the throw.
        if (d.x * d.x + d.y * d.y + d.z * d.z < kClearDistance * kClearDistance) return false;
    }
    return true;
}

// On a 500 by 1000 screen the first spot is (250, 450). If interface elements cover all the spots,
// nothing is tapped and the caller has to try again later.
void AutoplayBot::TapField() {
    const Engine::Screen& screen = world.GetScreen();
    auto& events = world.System<Engine::EventSystem>();
    for (glm::vec2 spot : kFieldSpots) {
        const glm::vec2 at{screen.width * spot.x, screen.height * spot.y};
        if (!events.IsPointerOverAny(at)) {
            world.GetInput().QueueTap(at);
            return;
        }
    }
}

}  // namespace Tovara::App
