#pragma once
// A booted game with the real screens from content/ui/screens.json, small
// authored records (currencies, three upgrade lines, two restaurants) and
// recording sinks for sound and haptics. Buttons are pressed as a player
// presses them: a tap at the centre of the element, then a frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Currency.h"
#include "Data/Item.h"
#include "Data/Level.h"
#include "Data/Upgrades/DishwasherUpgrade.h"
#include "Data/Upgrades/ItemUpgrade.h"
#include "Data/Upgrades/StaminaUpgrade.h"
#include "GameFixture.h"
#include "Managers/AudioManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UIManager.h"
#include "Managers/UpgradeManager.h"
#include "UI/UIRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Storage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/SourceTree.h"

namespace Tovara::Testing {

class ScreensFixture : public GameFixture {
protected:
    // The screens' template, loaded once for all tests.
    struct ScreenContent {
        // The library is built from the registry and the assets, so it is declared after them and
        // destroyed before them.
        Engine::ComponentRegistry registry;
        Engine::AssetDatabase assets{TestSupport::SourceTree() / "content"};
        std::unique_ptr<Engine::TemplateLibrary> library;
        std::vector<std::string> errors;
        ScreenContent() {
            // The component types are registered before the file is loaded, so that the loader can
            // find them by name.
            UIRegistry::RegisterEngineUI(registry);
            UIRegistry::Register(registry);
            library = std::make_unique<Engine::TemplateLibrary>(registry, &assets);
            errors = library->LoadFile("ui/screens.json");
        }
    };
    // Built on the first call and then shared by the tests of the run, so a test must not change
    // it.
    static ScreenContent& Content() {
        static ScreenContent content;
        return content;
    }

    void SetUp() override {
        GameFixture::SetUp();
        MakeRecords();
    }

    // Runs for each Boot, since every boot has a new world: sinks, saved values and screens have
    // to be set up again.
    void BeforeStartup() override {
        haptics = &world->System<Engine::Services>().InstallHaptics<Engine::RecordingHaptics>();
        mixer = &world->System<Engine::AudioSystem>().InstallMixer<Engine::RecordingMixer>();
        game->EconomyManager().currencies = {&money, &diamond};
        UpgradeManager& upgrades = game->UpgradeManager();
        // The managers get pointers to elements of the fixture's vectors, so those vectors must
        // not grow or shrink while a game is running.
        upgrades.itemUpgrades = {&items[0], &items[1], &items[2]};
        upgrades.staminaUpgrades = {&stamina[0], &stamina[1]};
        upgrades.dishwasherUpgrades = {&dishwasher[0], &dishwasher[1], &dishwasher[2]};
        game->LevelManager().levels = {&beach, &diner};
        game->AudioManager().sounds = &sounds;
        // Written straight to the store, before the managers read it. An option that is unset or
        // false writes nothing, so a value saved by an earlier boot stays; a set startMoney is
        // written again at each boot.
        Engine::PreferenceStore& prefs = world->System<Engine::Storage>().Prefs();
        if (startMoney) prefs.SetInt("MoneyAmount", *startMoney);
        if (termsAccepted) prefs.SetInt("TermsAndPrivacyAccepted", 1);
        if (tutorialPlayed) prefs.SetString("TutorialPlayed", "YES");
        states.clear();
        // The address of the list serves as the subscriber's identity.
        EventManager::OnGameStateChanged.Subscribe(&states, [this](GameState s) { states.push_back(s); });
        // Comparing with an empty list makes a failure print the load messages. An ASSERT leaves
        // only this function, so the boot itself goes on.
        ASSERT_EQ(Content().errors, std::vector<std::string>{});
        screens = Content().library->Instantiate("Screens", *world);
        ASSERT_NE(screens, nullptr);
        game->UIManager().AdoptScreens(screens->GetTransform());
    }

    // Boots; the days of these empty restaurants never end by themselves
    // (no customer ever sits, so the result would come a second after every
    // build): each build's pending result is dropped, and tests raise results.
    GameManager& Boot(GameSetup::Options options = {}) {
        GameManager& booted = GameFixture::Boot(options);
        EventManager::OnGameStateChanged.Subscribe(&holdOpen, [this](GameState s) {
            if (s == GameState::Menu && holdDaysOpen) HoldDayOpen();
        });
        // The first build happens inside the base Boot, before the subscription above exists, so
        // its pending result is dropped here.
        HoldDayOpen();
        return booted;
    }
    // Stops routines by their owner, the LevelManager, and leaves those of others running.
    void HoldDayOpen() { world->GetRoutines().StopAll(game->LevelManager()); }

    // Boots with a saved wallet.
    GameManager& BootWithMoney(int amount, GameSetup::Options options = {}) {
        // The amount stays set, so a later plain Boot in the same test starts with it again.
        startMoney = amount;
        return Boot(options);
    }

    template <class T>
    T& At(const std::string& path) {
        // Walks down one name at a time. For A/B the first round takes A and sets start to 2; the
        // second finds no further slash, takes B and ends.
        Engine::Transform* t = &screens->GetTransform();
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t end = path.find('/', start);
            const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            t = t->Find(name);
            EXPECT_NE(t, nullptr) << "no element " << path;
            // ASSERT cannot be used in a function that returns a value, so the failure is recorded
            // with the full path and the exception ends the test.
            if (!t) throw std::runtime_error("missing " + path);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        T* found = t->GetGameObject().GetComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Reaches the object through its RectTransform, so it works for elements that have one.
    Engine::GameObject& Object(const std::string& path) { return At<Engine::RectTransform>(path).GetGameObject(); }
    // An element whose own switch is on still counts as hidden when a parent is inactive.
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }

    // A player's tap on the element: its centre, then one frame. A player
    // taps a control once it has come on screen: a control shown only just
    // now is first given the moment in which it takes no presses.
    void Press(const std::string& path) {
        UntilPressable(path);
        world->GetInput().QueueTap(At<Engine::RectTransform>(path).ScreenCenter());
        world->Step(kFrame);
    }
    // Steps frames until the element has been on screen long enough to take presses.
    void UntilPressable(const std::string& path) {
        const Engine::EventSystem& events = world->System<Engine::EventSystem>();
        for (int frame = 0; frame < 60 && !events.TakesPresses(Object(path)); ++frame) world->Step(kFrame);
    }
    void Seconds(float s) { Steps(static_cast<int>(s * 60.0f + 0.5f)); }
    void Raise(GameState state) { EventManager::OnGameStateChanged.Raise(state); }

    UIManager& ui() { return game->UIManager(); }
    int Money() const { return game->EconomyManager().Amount(CurrencyType::Money); }

    Currency money{CurrencyType::Money, "money"};
    Currency diamond{CurrencyType::Diamond, "diamond"};
    Item burger, pizza, soda;
    std::vector<ItemUpgrade> items;
    std::vector<StaminaUpgrade> stamina;
    std::vector<DishwasherUpgrade> dishwasher;
    Level beach, diner;
    Sounds sounds;

    // Left empty, the wallet is whatever the store already holds.
    std::optional<int> startMoney;
    bool termsAccepted = true;      // most tests play past the terms prompt
    bool tutorialPlayed = true;     // and past the tutorial
    std::vector<GameState> states;  // every state raised, in order
    int holdOpen = 0;               // identity of the subscription that holds days open
    bool holdDaysOpen = true;       // false: a day ends by itself a second after its build
    // This pointer and the two below belong to the current world and are set again by each Boot.
    Engine::GameObject* screens = nullptr;
    Engine::RecordingHaptics* haptics = nullptr;
    Engine::RecordingMixer* mixer = nullptr;

private:
    // Runs once per test, before Boot takes any addresses, so resizing the vectors here is
    // harmless to the managers.
    void MakeRecords() {
        burger.icon = "burger";
        pizza.icon = "pizza";
        // The icon of the soda is not its name, so a check on pictures has to expect drink.
        soda.icon = "drink";
        items.resize(3);
        for (int i = 0; i < 3; ++i) items[static_cast<std::size_t>(i)].id = i;
        items[0].probabilities = {{"burger", &burger, 100}};
        // The prices are spread so that one wallet can separate the lines: 300 covers this step,
        // the stamina step at 250 or the dishwasher at 80, but neither the 1500 nor the 2500 of
        // the last steps.
        items[1].price = 100;
        items[1].probabilities = {{"burger", &burger, 50}, {"pizza", &pizza, 50}};
        items[2].price = 1500;
        items[2].changeEnvironment = "env_city";
        // The same number as the levelID of the diner below; this is the only step here that names
        // a new environment.
        items[2].environmentId = 1;
        items[2].probabilities = {{"pizza", &pizza, 50}, {"soda", &soda, 50}};
        stamina.resize(2);
        stamina[1].id = 1;
        stamina[1].price = 250;
        dishwasher.resize(3);
        for (int i = 0; i < 3; ++i) dishwasher[static_cast<std::size_t>(i)].id = i;
        dishwasher[1].price = 80;
        dishwasher[2].price = 2500;
        beach.levelID = 0;
        beach.environmentName = "BEACH";
        beach.environmentColor = {1.0f, 0.8f, 0.2f, 1.0f};
        diner.levelID = 1;
        diner.environmentName = "DINER";
        diner.environmentColor = {0.2f, 0.6f, 1.0f, 1.0f};
        auto clip = [](const char* name, float seconds) {
            return std::make_shared<const Engine::AudioClip>(Engine::AudioClip::Silence(name, seconds));
        };
        // The coin sound is short, 0.2 s or 12 frames, so it is over soon after a purchase or
        // reward.
        sounds.audios = {{clip("bg", 30.0f), "bg", SoundType::Music}, {clip("coin", 0.2f), "MoneyEarn", SoundType::Sfx}};
    }
};

}  // namespace Tovara::Testing
