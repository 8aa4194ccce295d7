#include "tovara/AutoplayBot.h"

#include <algorithm>

#include "Data/CurrencyType.h"
#include "Data/Item.h"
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
#include "Managers/UpgradeManager.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineComputer.h"

namespace Tovara::App {

namespace {
// How long the menu and the result screen are looked at before moving on.
constexpr double kMenuPause = 0.5;
constexpr double kResultPause = 1.5;
// A plate nobody seated wants is sent anyway after this long, so a full
// restaurant waiting for other dishes cannot stall the day.
constexpr double kStallTimeout = 4.0;
// Riding plates closer than this to the start of the belt would be hit.
constexpr float kClearDistance = 1.6f;

template <class Step>
const Step* NextStep(const std::vector<const Step*>& line, int currentId) {
    for (const Step* step : line)
        if (step && step->id == currentId + 1) return step;
    return nullptr;
}
}  // namespace

std::string AutoplayBot::DayResult::Line() const {
    return "Day " + std::to_string(day) + ": " + (won ? "Win" : "Fail") + " earned " + std::to_string(earned) +
           " target " + std::to_string(target) + " money " + std::to_string(money);
}

AutoplayBot::AutoplayBot(Engine::World& w, DayReport report) : world(w), onDayEnd(std::move(report)) {}

void AutoplayBot::BeforeFrame() {
    GameManager* game = GameManager::Instance;
    if (!game || world.GetTime().FrameCount() == 0) return;  // start-up runs in the first frame
    const double shown = world.GetTime().UnscaledTime() - stateSince;
    switch (game->CurrentState()) {
        case GameState::Menu:
            if (shown >= kMenuPause) StartNextDay();
            break;
        case GameState::InGame: PlayDay(); break;
        case GameState::Win:
        case GameState::Fail:
            if (shown >= kResultPause) {
                BuyUpgrades();
                StartNextDay();
            }
            break;
    }
}

void AutoplayBot::AfterFrame() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    const GameState state = game->CurrentState();
    if (state == lastState) return;
    stateSince = world.GetTime().UnscaledTime();
    const LevelManager& level = game->LevelManager();
    if (state == GameState::InGame) dayPlaying = level.CurrentLevel();
    if (state == GameState::Win || state == GameState::Fail) {
        DayResult result;
        result.day = dayPlaying;
        result.won = state == GameState::Win;
        result.earned = level.CurrentEarnedDollar();
        result.target = level.TargetDollar();
        result.money = game->EconomyManager().Amount(CurrencyType::Money);
        ++daysFinished;
        if (onDayEnd) onDayEnd(result);
    }
    lastState = state;
}

void AutoplayBot::StartNextDay() {
    // The menu's play control and the shop's OK button raise these states.
    if (GameManager::Instance->CurrentState() != GameState::Menu) EventManager::OnGameStateChanged.Raise(GameState::Menu);
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
}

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
    const PlayerStamina* stamina = player->Stamina();
    if (stamina && stamina->Current() - stamina->reduceStaminaOnThrow < 0.0f) return;
    if (!BeltStartIsClear()) return;
    if (WantsCurrentPlate(*plate->CurrentItem()) || now - heldSince >= kStallTimeout) TapField();
}

bool AutoplayBot::WantsCurrentPlate(const Item& item) const {
    // Seated customers' open orders of this item, against the plates of it
    // already on their way.
    int wanted = 0;
    for (const CustomerBehavior* customer : GameManager::Instance->CustomerManager().CurrentBehaviors()) {
        if (!customer->IsSitting()) continue;
        wanted += static_cast<int>(std::count(customer->orderItems.begin(), customer->orderItems.end(), &item));
    }
    int underway = 0;
    for (const PlateBehavior* plate : world.FindObjectsOfType<PlateBehavior>())
        if (plate->IsPlaced() && !plate->IsEaten() && !plate->IsCracked() && plate->CurrentItem() == &item) ++underway;
    return wanted > underway;
}

bool AutoplayBot::BeltStartIsClear() const {
    const Engine::SplineComputer* path = GameManager::Instance->LevelManager().CurrentSpline();
    if (!path || path->PointCount() == 0) return true;
    const glm::vec3 start = path->EvaluatePosition(0.0);
    for (const PlateBehavior* plate : world.FindObjectsOfType<PlateBehavior>()) {
        if (!plate->IsPlaced() || plate->IsCracked()) continue;
        const glm::vec3 d = plate->GetTransform().Position() - start;
        if (d.x * d.x + d.y * d.y + d.z * d.z < kClearDistance * kClearDistance) return false;
    }
    return true;
}

void AutoplayBot::BuyUpgrades() {
    UpgradeManager& upgrades = GameManager::Instance->UpgradeManager();
    for (bool bought = true; bought;) {
        bought = false;
        if (const auto* step = NextStep(upgrades.ItemUpgrades(), upgrades.CurrentLevelOfItemUpgrade()))
            bought |= upgrades.UpgradeItem(*step);
        if (const auto* step = NextStep(upgrades.StaminaUpgrades(), upgrades.CurrentLevelOfStaminaUpgrade()))
            bought |= upgrades.UpgradeStamina(*step);
        if (const auto* step = NextStep(upgrades.DishwasherUpgrades(), upgrades.CurrentLevelOfDishwasherUpgrade()))
            bought |= upgrades.UpgradeDishwasher(*step);
    }
}

void AutoplayBot::TapField() {
    const Engine::Screen& screen = world.GetScreen();
    world.GetInput().QueueTap({screen.width * kFieldX, screen.height * kFieldY});
}

}  // namespace Tovara::App
