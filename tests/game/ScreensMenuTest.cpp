/*
 * Drives the start menu and its settings panel with simulated touches and checks the picture
 * shown, the value stored and the sound or vibration that follows. A test boots the game, opens
 * the panel from the gear and lets the unfolding finish before it presses a switch inside. Panel
 * and switch states carry over from one press to the next, so the order of presses within a test
 * matters.
 */
#include <gtest/gtest.h>

#include "Managers/DataManager.h"
#include "Managers/PlayerSettings.h"
#include "Managers/VibrationsManager.h"
#include "ScreensFixture.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"

namespace Tovara {
namespace {

using Engine::HapticPreset;

class ScreensMenuTest : public Testing::ScreensFixture {
protected:
    Engine::Image& Mask() { return At<Engine::Image>("Menu/Settings/Mask"); }
    const std::string& Icon(const std::string& toggle) { return At<Engine::Image>("Menu/Settings/Mask/" + toggle).sprite; }
    // The fallback of -1 keeps a key that was never stored apart from a switch stored as off,
    // which reads 0.
    int Stored(const char* key) { return game->DataManager().GetData(key, -1); }
};

TEST_F(ScreensMenuTest, ATouchOnTheStartAreaStartsPlayOnTouchDown) {
    Boot();
    ASSERT_TRUE(Shown("Menu"));
    UntilPressable("Menu/StartArea");
    // Only the press is queued, with no release, and a single frame is stepped, so a start that
    // waited for the finger to lift would fail here.
    world->GetInput().QueuePointerDown(At<Engine::RectTransform>("Menu/StartArea").ScreenCenter());
    world->Step(kFrame);
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_TRUE(Shown("InGame"));
}

TEST_F(ScreensMenuTest, TheSettingsButtonUnfoldsThePanelAndFoldsItAtOnce) {
    Boot();
    EXPECT_FALSE(Shown("Menu/Settings"));
    Press("Menu/SettingsButton");
    ASSERT_TRUE(Shown("Menu/Settings"));
    Seconds(0.1f);
    EXPECT_GT(Mask().FillAmount(), 0.0f);
    EXPECT_LT(Mask().FillAmount(), 1.0f);  // still unfolding
    // With the 0.1 s above this makes 0.5 s, by which time the mask has to be completely filled.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Mask().FillAmount(), 1.0f);

    Press("Menu/SettingsButton");
    // The gear folds the panel by emptying its mask and leaves the object active, while the cross
    // hides the object; after the gear, the fill amount tells open from folded.
    EXPECT_TRUE(Shown("Menu/Settings"));
    EXPECT_FLOAT_EQ(Mask().FillAmount(), 0.0f);  // folded in the same frame
    // Folded, the switches take no touch and the panel does not block the
    // start area under it: the touch starts play.
    const bool vibrations = game->PlayerSettings().VibrationsEnabled();
    Press("Menu/Settings/Mask/Vibration");
    EXPECT_EQ(game->PlayerSettings().VibrationsEnabled(), vibrations);
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
}

TEST_F(ScreensMenuTest, EveryPressOfTheGearOpensOrClosesThePanelAlsoAfterTheCross) {
    Boot();
    // The second round matters most: if the cross left the gear believing the panel was still
    // open, the next press would fold it instead of opening it.
    for (int round = 0; round < 2; ++round) {
        Press("Menu/SettingsButton");
        Seconds(0.6f);
        ASSERT_TRUE(Shown("Menu/Settings")) << round;
        EXPECT_FLOAT_EQ(Mask().FillAmount(), 1.0f) << round;
        Press("Menu/Settings/Mask/Close");
        EXPECT_FALSE(Shown("Menu/Settings")) << round;
    }
    Press("Menu/SettingsButton");
    Seconds(0.6f);
    Press("Menu/SettingsButton");  // the gear closes it too
    EXPECT_FLOAT_EQ(Mask().FillAmount(), 0.0f);
    Press("Menu/SettingsButton");
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Mask().FillAmount(), 1.0f);
}

TEST_F(ScreensMenuTest, ALabelTogglesItsSettingAndDimsWhileItIsOff) {
    Boot();
    Press("Menu/SettingsButton");
    Seconds(0.6f);
    Press("Menu/Settings/Mask/MusicLabel");
    EXPECT_EQ(Icon("Music"), "music_off");
    EXPECT_EQ(Stored("musicEnabled"), 0);
    EXPECT_LT(At<Engine::Text>("Menu/Settings/Mask/MusicLabel").color.a, 1.0f);
    // The untouched neighbour stays opaque, so dimming belongs to the one setting that was
    // switched off.
    EXPECT_FLOAT_EQ(At<Engine::Text>("Menu/Settings/Mask/SfxLabel").color.a, 1.0f);
    Press("Menu/Settings/Mask/MusicLabel");
    EXPECT_EQ(Icon("Music"), "music_on");
    EXPECT_FLOAT_EQ(At<Engine::Text>("Menu/Settings/Mask/MusicLabel").color.a, 1.0f);

    // Folded, the labels take no presses, as the icons do not.
    Press("Menu/SettingsButton");
    EXPECT_FALSE(At<Engine::Text>("Menu/Settings/Mask/VibrationLabel").raycastTarget);
}

TEST_F(ScreensMenuTest, SwitchesAreStoredAtOnceShowTheirPictureAndAreHonoured) {
    Boot();
    EXPECT_EQ(Icon("Vibration"), "vibration_on");
    EXPECT_EQ(Icon("Music"), "music_on");
    EXPECT_EQ(Icon("Sfx"), "speaker_on");
    Press("Menu/SettingsButton");
    Seconds(0.6f);

    Press("Menu/Settings/Mask/Vibration");
    Press("Menu/Settings/Mask/Music");
    Press("Menu/Settings/Mask/Sfx");
    EXPECT_EQ(Icon("Vibration"), "vibration_off");
    EXPECT_EQ(Icon("Music"), "music_off");
    EXPECT_EQ(Icon("Sfx"), "speaker_off");
    EXPECT_EQ(Stored("vibrationsEnabled"), 0);
    EXPECT_EQ(Stored("musicEnabled"), 0);
    EXPECT_EQ(Stored("sfxEnabled"), 0);

    haptics->Clear();
    // The presses before this may already have played something, so the count is taken now and
    // must not grow.
    const std::size_t plays = mixer->Plays().size();
    game->VibrationsManager().Play(HapticPreset::Heavy);
    game->AudioManager().Play("MoneyEarn");
    EXPECT_TRUE(haptics->Played().empty());
    EXPECT_EQ(mixer->Plays().size(), plays);
    EXPECT_FLOAT_EQ(game->AudioManager().musicSource->Volume(), 0.0f);

    // The icon swings once and settles back.
    Seconds(0.3f);
    // The comparison is exact, so the swing has to end on a scale of 1 and not merely near it.
    EXPECT_EQ(At<Engine::Image>("Menu/Settings/Mask/Sfx").GetTransform().LocalScale(), glm::vec3(1.0f));

    // A new run starts with the stored switches and their pictures.
    Boot();
    EXPECT_FALSE(game->PlayerSettings().VibrationsEnabled());
    EXPECT_FALSE(game->PlayerSettings().MusicEnabled());
    EXPECT_FALSE(game->PlayerSettings().SfxEnabled());
    EXPECT_EQ(Icon("Music"), "music_off");
    Press("Menu/SettingsButton");
    Seconds(0.6f);
    // Both switches start this run stored as off, so one press turns each on; music is left off.
    Press("Menu/Settings/Mask/Vibration");
    Press("Menu/Settings/Mask/Sfx");
    EXPECT_EQ(Icon("Vibration"), "vibration_on");
    game->VibrationsManager().Play(HapticPreset::Heavy);
    game->AudioManager().Play("MoneyEarn");
    // Exactly one entry is expected, so switching vibration back on must not leave a pulse of its
    // own in the list.
    EXPECT_EQ(haptics->Played(), std::vector<HapticPreset>{HapticPreset::Heavy});
    ASSERT_FALSE(mixer->Plays().empty());
    EXPECT_EQ(mixer->Plays().back().clip, "coin");
}

}  // namespace
}  // namespace Tovara
