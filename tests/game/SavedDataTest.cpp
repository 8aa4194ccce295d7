/*
 * Checks what the game keeps on disk and how it starts from it: defaults in an empty folder,
 * values across restarts, plain files, wiping, and a store with forbidden values. Each Boot builds
 * a new world on the same dataDir, so a second Boot acts as a restart and the values it reads have
 * come from disk. A GameManager taken from an earlier Boot belongs to the old world, so tests
 * fetch it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "Managers/AudioManager.h"
#include "Managers/DataManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UpgradeManager.h"
#include "Managers/PlayerSettings.h"
#include "Util/Constants.h"

namespace Tovara {
namespace {

namespace fs = std::filesystem;
using SavedDataTest = Testing::GameFixture;
using Constants::Data;
using Constants::SettingsData;

TEST_F(SavedDataTest, AFreshInstallationStartsWithTheDefaults) {
    GameManager& gm = Boot();
    DataManager& data = gm.DataManager();
    // The second argument is returned for a missing key, which is how a fresh store yields 1, 0
    // and NO here.
    EXPECT_EQ(data.GetData(Data::CurrentLevelPref, Data::CurrentLevelPrefDefault), 1);
    EXPECT_EQ(data.GetData(Data::ItemUpgradeLevelPrefix, Data::UpgradeLevelDefault), 0);
    EXPECT_EQ(data.GetData(Data::TutorialPlayedPref, Data::No), "NO");
    EXPECT_EQ(data.GetData("MoneyAmount", 0), 0);
    EXPECT_TRUE(gm.PlayerSettings().VibrationsEnabled());
    EXPECT_TRUE(gm.PlayerSettings().MusicEnabled());
    EXPECT_TRUE(gm.PlayerSettings().SfxEnabled());
    EXPECT_FLOAT_EQ(gm.AudioManager().MusicVolume(), 1.0f);
}

TEST_F(SavedDataTest, ValuesAndSwitchesSurviveARestartOfTheWorld) {
    GameManager* gm = &Boot();
    gm->DataManager().SetData(Data::CurrentLevelPref, 4);
    gm->DataManager().SetData(Data::TutorialPlayedPref, Data::Yes);
    gm->DataManager().SetData("someFloat", 2.5f);
    gm->PlayerSettings().ToggleMusic();
    EXPECT_FLOAT_EQ(gm->AudioManager().MusicVolume(), 0.0f);

    gm = &Boot();  // a new World on the same folder
    // The fallback 1 differs from the saved 4, so a lost value would show.
    EXPECT_EQ(gm->DataManager().GetData(Data::CurrentLevelPref, 1), 4);
    EXPECT_EQ(gm->DataManager().GetData(Data::TutorialPlayedPref, Data::No), "YES");
    EXPECT_FLOAT_EQ(gm->DataManager().GetData("someFloat", 0.0f), 2.5f);
    EXPECT_FALSE(gm->PlayerSettings().MusicEnabled());
    EXPECT_FLOAT_EQ(gm->AudioManager().MusicVolume(), 0.0f);
    gm->PlayerSettings().ToggleMusic();
    EXPECT_FLOAT_EQ(gm->AudioManager().MusicVolume(), 1.0f);
}

// A stored 2 does not count as on, and toggling writes 1 instead of working on the stored number.
TEST_F(SavedDataTest, AStoredSwitchOfTwoReadsAsOffAndTogglingStoresOne) {
    GameManager* gm = &Boot();
    gm->DataManager().SetData(SettingsData::SfxEnabledPref, 2);
    gm = &Boot();
    EXPECT_FALSE(gm->PlayerSettings().SfxEnabled());
    gm->PlayerSettings().ToggleSfx();
    EXPECT_EQ(gm->DataManager().GetData(SettingsData::SfxEnabledPref, 0), 1);
    gm->PlayerSettings().ToggleVibration();
    // This switch had no stored value and counted as on, so its first toggle writes 0. The
    // fallback 1 would expose a missing write.
    EXPECT_EQ(gm->DataManager().GetData(SettingsData::VibrationsEnabledPref, 1), 0);
}

TEST_F(SavedDataTest, CombinePathAppendsTheNameWithoutASeparator) {
    GameManager& gm = Boot();
    const std::string folder = dataDir.string();
    EXPECT_EQ(gm.DataManager().CombinePath("/save.json"), folder + "/save.json");
    // Without a leading slash the name fuses with the folder's: /a/game gives /a/gamesave.json, a
    // file beside the folder and not in it.
    EXPECT_EQ(gm.DataManager().CombinePath("save.json"), folder + "save.json");
}

TEST_F(SavedDataTest, FilesRoundTripAndMissingFilesAreErrors) {
    GameManager& gm = Boot();
    const std::string path = gm.DataManager().CombinePath("/notes.json");
    EXPECT_FALSE(DataManager::CheckFileExists(path));
    DataManager::WriteToJson(path, "{\"a\": 1}");
    EXPECT_TRUE(DataManager::CheckFileExists(path));
    EXPECT_EQ(DataManager::ReadFromJson(path), "{\"a\": 1}");
    EXPECT_THROW(DataManager::ReadFromJson(path + ".missing"), std::runtime_error);
}

TEST_F(SavedDataTest, DeleteAllDataEmptiesTheGamesOwnFolderAndQuits) {
    GameManager& gm = Boot();
    gm.DataManager().SetData(Data::CurrentLevelPref, 9);
    fs::create_directories(dataDir / "cache" / "deep");
    std::ofstream(dataDir / "cache" / "deep" / "x.bin") << "x";
    std::ofstream(dataDir / "notes.txt") << "n";
    const TestSupport::TemporaryFolder outside("outside");
    std::ofstream(outside / "keep.txt") << "keep";
    // A removal that followed this link would empty the outside folder; the link itself must go
    // and its target stay.
    fs::create_directory_symlink(outside.Path(), dataDir / "link");

    gm.DataManager().DeleteAllData();
    EXPECT_TRUE(world->GetApplication().QuitRequested());
    // The running game's values are cleared too, so the 9 is gone and the fallback comes back.
    EXPECT_EQ(gm.DataManager().GetData(Data::CurrentLevelPref, 1), 1);
    EXPECT_FALSE(fs::exists(dataDir / "cache"));
    EXPECT_FALSE(fs::exists(dataDir / "notes.txt"));
    EXPECT_FALSE(fs::exists(dataDir / "link"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));  // the link was not followed
}

// A refusal changes nothing, not even the saved keys, and the game goes on.
TEST_F(SavedDataTest, DeleteAllDataRefusesAFolderTheGameDoesNotOwn) {
    // The file must be there before Boot: in the test above, a folder that was empty at start-up
    // counts as the game's own.
    std::ofstream(dataDir / "users-file.txt") << "precious";  // not empty, no marker
    GameManager& gm = Boot();
    gm.DataManager().SetData(Data::CurrentLevelPref, 6);
    // This frame writes the store to disk, so there is a real file that the refusal must leave
    // alone.
    Steps(1);
    ASSERT_TRUE(fs::exists(dataDir / "prefs.json"));
    world->GetLog().ClearCaptured();
    EXPECT_FALSE(gm.DataManager().DeleteAllData());
    Steps(1);
    EXPECT_TRUE(fs::exists(dataDir / "users-file.txt"));
    EXPECT_FALSE(world->GetApplication().QuitRequested());
    ASSERT_EQ(world->GetLog().Captured().size(), 1u);
    EXPECT_NE(world->GetLog().Captured()[0].find("Refusing"), std::string::npos) << world->GetLog().Captured()[0];
    EXPECT_EQ(gm.DataManager().GetData(Data::CurrentLevelPref, 1), 6);
    Boot();
    EXPECT_EQ(game->DataManager().GetData(Data::CurrentLevelPref, 1), 6);
}

// A hand-edited store with values no play can make is reported, kept aside,
// and play goes on with sane values instead of using or overwriting them.
TEST_F(SavedDataTest, ForbiddenSavedValuesAreReportedKeptAsideAndReplacedBySaneOnes) {
    const std::string edited = R"({"format": 1, "values": {"MoneyAmount": {"int": -50}, "currentLevel": {"int": 0},
        "ItemUpgradeLevel": {"string": "2"}, "StaminaUpgradeLevel": {"float": 1.0}}})";
    // The temporary stream closes at the end of this statement, so the text is on disk before Boot
    // reads it.
    std::ofstream(dataDir / "prefs.json") << edited;
    GameManager& gm = Boot();
    EXPECT_EQ(gm.EconomyManager().Amount(CurrencyType::Money), 0);
    EXPECT_EQ(gm.LevelManager().CurrentLevel(), 1);
    EXPECT_EQ(gm.UpgradeManager().CurrentLevelOfItemUpgrade(), 0);
    // A whole number stored as a float is still used, so 1.0 gives level 1, while the string "2"
    // above gives the default 0. The report below counts all four entries, this one included.
    EXPECT_EQ(gm.UpgradeManager().CurrentLevelOfStaminaUpgrade(), 1);
    EXPECT_TRUE(world->GetLog().Contains("key \"currentLevel\" holds 0, below the least allowed 1 (and 3 more)"));
    std::ifstream aside(dataDir / "prefs.json.damaged-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), edited);
}

}  // namespace
}  // namespace Tovara
