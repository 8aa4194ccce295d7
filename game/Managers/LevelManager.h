#pragma once
// Turns the saved progress into the day that is played: picks the level from
// the current menu step, builds it through the pool at every Menu, clears the
// previous day's objects, draws the day's customers and their orders, sets the
// day's target and decides the day's result once no customer is seated.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Managers/GameState.h"
#include "engine/core/Component.h"
#include "engine/routine/Async.h"
#include "engine/routine/CancelToken.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {
class Random;
class SplineComputer;
class Transform;
}  // namespace Engine

namespace Tovara {

class DishwasherBehavior;
class PlayerController;
struct GamePrefabsData;
struct ItemUpgrade;
struct Level;
struct Probability;

class LevelManager : public Engine::Component {
public:
    // Most distinct items one customer orders.
    static constexpr int MaxUniqueItem = 2;

    // Authored.
    std::vector<const Level*> levels;  // indexed by environment id
    Engine::Transform* levelParent = nullptr;  // parent of every lent pooled object
    // When the environment id has no level: the last `repeatLastLevels` levels
    // stand in (the first of them, always); 0 or too many means level 0.
    int repeatLastLevels = 0;

    const Level* currentLevel = nullptr;         // the level built last
    std::vector<Engine::Transform*> currentObjects;  // every pooled object lent and not yet returned
    bool manualCreation = false;                 // the next build uses manualLevelID
    int manualLevelID = 0;
    std::string seed;  // the engine generator's seed at the last build

    // Subscribes to the state event. Content whose levels or menu steps name
    // templates the pool lacks (or cannot be drawn from) is rejected here:
    // each problem is logged and the call throws.
    void Initialize();

    // Clears the previous day's objects and builds the chosen level.
    void CreateLevel();
    // Chooses the level with this levelID for the next build (the next Menu);
    // an id no level carries changes nothing. Lasts until a day is won.
    void PlaySpecificLevel(int id);
    // Whether a level with this id is authored (what PlaySpecificLevel can play).
    bool HasLevelWithId(int id) const { return GetLevelById(id) != nullptr; }
    // Starts the watch that decides the day once no customer is seated; a
    // watch already running for this day makes it return at once.
    void CheckLevelCompleted();

    // The day counter: the number of the current day, from 1.
    int CurrentLevel() const { return currentLevelNumber; }
    int TargetDollar() const { return targetDollar; }
    int CurrentEarnedDollar() const { return currentEarnedDollar; }
    void SetCurrentEarnedDollar(int value) { currentEarnedDollar = value; }
    // Adds a payment to the day's earnings, stopping at the largest amount
    // instead of wrapping.
    void AddEarnedDollar(int amount);

    // Saved as "YES" / "NO"; absent reads as not played.
    bool TutorialPlayed() const;
    void SetTutorialPlayed(bool played);

    Engine::SplineComputer* CurrentSpline() const { return currentSpline; }
    void SetCurrentSpline(Engine::SplineComputer* spline) { currentSpline = spline; }

    // The player announces itself on every activation; from its second
    // activation on (a new day) this draws the day's customers, hands the
    // player its orders, sets the target and reports the day's start.
    PlayerController* CurrentPlayer() const { return currentPlayer; }
    void SetCurrentPlayer(PlayerController* player);

    // Stores the dishwasher and restarts it.
    DishwasherBehavior* CurrentDishwasher() const { return currentDishwasher; }
    void SetCurrentDishwasher(DishwasherBehavior* dishwasher);

    // Index of the level chosen by the last build.
    int CurrentLevelId() const { return currentLevelId; }
    bool CheckingLevelCompletion() const { return checkingLevelCompletion; }

    // Content checks: every level object names a template of the catalogue.
    // Appends one message per problem, naming the level and the template id.
    void Validate(const GamePrefabsData* catalogue, std::vector<std::string>& problems) const;

    // The day's target for `orders` orders of this menu: the expected price of
    // one order (weights taken as percentages) times the orders times the
    // menu's multiplier, in single precision, truncated toward zero and held
    // to the range of a 32-bit int.
    static int TargetFor(const ItemUpgrade& menu, std::size_t orders);

    // Weighted draw over `list` from a newly created general-purpose
    // generator; null when the weights sum to 0.
    static const Probability* SelectItemByProbability(const std::vector<Probability>& list, Engine::Random& random);

    void OnStateChanged(GameState state);

private:
    void RejectBrokenContent() const;
    void GetLevelProgression();
    void SetLevel(const Level& level);
    const Level* GetLevelByOrder(int orderIndex);
    const Level* GetLevelById(int levelId) const;
    void ClearLevel();
    void LevelSucceeded();

    void GenerateCustomers(const ItemUpgrade& menu);
    void CalculateTargetDollar(const ItemUpgrade& menu);
    // Ends the previous day's watch, so it can never decide a later day.
    void EndPendingCheck();
    Engine::Async WatchSeatedCustomers(Engine::CancelToken token);
    void AnnounceResult();

    int currentLevelId = 0;
    PlayerController* currentPlayer = nullptr;
    Engine::SplineComputer* currentSpline = nullptr;
    DishwasherBehavior* currentDishwasher = nullptr;
    int targetDollar = 0;
    int currentEarnedDollar = 0;
    bool checkingLevelCompletion = false;
    int currentLevelNumber = 1;

    std::uint32_t checkScope = 0;  // cancels the watch's waits when a day is rebuilt
    Engine::RoutineHandle resultRoutine;
    std::uint64_t builds = 0;      // counts builds, so a result knows whether a new day began
    std::vector<Engine::Transform*> clearing;  // snapshot used by ClearLevel
};

}  // namespace Tovara
