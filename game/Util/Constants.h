/*
 * Collects the literal strings and default numbers that other code shares, grouped in structs that
 * serve only as named scopes. Most are constexpr C strings usable at compile time; the customer
 * animation keys are std::string objects defined in the source file. C strings must be compared by
 * content, since == on two of them compares addresses.
 */
#pragma once
// Keys of the preference store and the fixed words of the game.
#include <string>

namespace Tovara::Constants {

// Values already stored are found again only under the same key text, so changing a key makes
// existing saves read as their defaults.
struct Data {
    static constexpr const char* CurrentLevelPref = "currentLevel";
    static constexpr const char* CurrentLevelIDPref = "currentLevelId";
    // The level starts at 1 but the level id at 0, so one cannot stand in for the other.
    static constexpr int CurrentLevelPrefDefault = 1;
    static constexpr int CurrentLevelIDPrefDefault = 0;
    static constexpr const char* ItemUpgradeLevelPrefix = "ItemUpgradeLevel";
    static constexpr const char* StaminaUpgradeLevelPrefix = "StaminaUpgradeLevel";
    static constexpr const char* DishwasherUpgradeLevelPrefix = "DishwasherUpgradeLevel";
    static constexpr int UpgradeLevelDefault = 0;
    // Names of the pictures of the settings switches.
    static constexpr const char* VibrationsEnabledStr = "VibrationsEnabled";
    // The switch picture names differ from the keys in SettingsData only in letter case, as in
    // VibrationsEnabled against vibrationsEnabled, so a mix-up is easy to miss.
    static constexpr const char* VibrationsDisabledStr = "VibrationsDisabled";
    static constexpr const char* SfxEnabledStr = "SFXEnabled";
    static constexpr const char* SfxDisabledStr = "SFXDisabled";
    static constexpr const char* MusicEnabledStr = "MusicEnabled";
    static constexpr const char* MusicDisabledStr = "MusicDisabled";
    // One-time flags.
    static constexpr const char* TutorialPlayedPref = "TutorialPlayed";
    static constexpr const char* ShowEnvironmentTextPref = "SHOW_ENVIRONMENT_TEXT_ON_FIRST_START";
    static constexpr const char* TermsAndPrivacyAcceptedPref = "TermsAndPrivacyAccepted";
    // These words are upper case, and an exact comparison with "Yes" or "Show" fails.
    static constexpr const char* Yes = "YES";
    static constexpr const char* No = "NO";
    static constexpr const char* Show = "SHOW";
    static constexpr const char* Hide = "HIDE";
};

struct SettingsData {
    static constexpr const char* VibrationsEnabledPref = "vibrationsEnabled";
    static constexpr const char* MusicEnabledPref = "musicEnabled";
    static constexpr const char* SfxEnabledPref = "sfxEnabled";
};

// DayWord, LevelWord and TargetWord end in a space so that a number can be appended directly, as
// in "Day " and 3 giving "Day 3". AmountWord has none.
struct Words {
    static constexpr const char* AmountWord = "Amount";
    static constexpr const char* DayWord = "Day ";
    static constexpr const char* LevelWord = "Level ";
    static constexpr const char* TargetWord = "Target ";
};

struct Messages {
    static constexpr const char* OnStateChangedMessage = "StateChangedEvent => ";
    static constexpr const char* RepeatLastLevelTooltip =
        "How many of the last levels repeat once every level has been played.\n"
        "0 repeats them all.";
    // {0} and {1} are positional placeholders for the id and the number of objects added;
    // printf-style formatting would leave them as they are.
    static constexpr const char* PoolExtendedMessage = "No object in pool with id : {0}. Extending pool by {1}.";
    static constexpr const char* ContinueButtonClicked = "ContinueButton_OnClick";
    static constexpr const char* MissingManager = "A manager is missing from the game manager's object.";
    static constexpr const char* DataDeleted = "All saved data deleted.";
    static constexpr const char* DataFolderNotOwned = "The data folder is not the game's own; nothing deleted.";
    static constexpr const char* ContentInvalid = "The game content is invalid.";
};

// The player's tag and the player's layer share the text "Player" but are kept apart, so either
// can change without the other.
struct Tags {
    static constexpr const char* Player = "Player";
};

struct Layers {
    static constexpr const char* Player = "Player";
    static constexpr const char* IgnoreRaycast = "IgnoreRaycast";
};

// Declared here without values; a new key also needs its definition in the source file or the
// program fails to link.
struct AnimationKeys {
    // Animation states and triggers of the customer visuals, in declared order.
    struct Customer {
        static const std::string StandingIdle;
        static const std::string Waving;
        static const std::string Waving2;
        static const std::string Excited;
        static const std::string Angry;
        static const std::string SadIdle;
        static const std::string SadIdleTrigger;
        static const std::string WalkTrigger;
        static const std::string HipHopDancing;
        static const std::string waitingmeal01;
        static const std::string waitingmeal03;
        static const std::string waitingmeal02;
        static const std::string Order;
        static const std::string Sitting;
        static const std::string Walking;
        static const std::string Angry01;
        static const std::string Happy01;
        static const std::string Happy02;
        static const std::string DrunkRunForward;
        static const std::string EatTrigger;
        static const std::string Eat;
    };
};

}  // namespace Tovara::Constants
