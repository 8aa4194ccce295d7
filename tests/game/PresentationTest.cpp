/*
 * Checks what the player hears, feels and sees: sounds and vibrations against recording sinks, and
 * camera following, queued shots and billboards against real transforms. BeforeStartup puts the
 * sinks or scene objects into each new world before the managers start, and sets the fixtures' raw
 * pointers again on each Boot. Tests then flip settings, raise game states or step frames, and
 * read back what was recorded or where things stand.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "Managers/AudioManager.h"
#include "Managers/PlayerSettings.h"
#include "Managers/VibrationsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"

namespace Tovara {
namespace {

using Engine::HapticPreset;

// Boots with recording sinks for sound and haptics and a small sound table.
class PresentationTest : public Testing::GameFixture {
protected:
    // Sinks and table must be in place before start-up, because the music begins there and would
    // otherwise be missing from the recording. The table is assigned, not appended to, so a second
    // Boot does not double its entries.
    void BeforeStartup() override {
        haptics = &world->System<Engine::Services>().InstallHaptics<Engine::RecordingHaptics>();
        mixer = &world->System<Engine::AudioSystem>().InstallMixer<Engine::RecordingMixer>();
        auto clip = [](const char* name, float seconds) {
            return std::make_shared<const Engine::AudioClip>(Engine::AudioClip::Silence(name, seconds));
        };
        sounds.audios = {
            {clip("bg", 30.0f), "bg", SoundType::Music},
            {clip("coin", 0.5f), "MoneyEarn", SoundType::Sfx},
            {clip("other", 0.5f), "MoneyEarn", SoundType::Sfx},
        };
        game->AudioManager().sounds = &sounds;
    }

    Sounds sounds;
    Engine::RecordingHaptics* haptics = nullptr;
    Engine::RecordingMixer* mixer = nullptr;
};

TEST_F(PresentationTest, MusicStartsAtStartUpAndSoundEffectsHonourTheirSwitch) {
    Boot();
    ASSERT_EQ(mixer->Plays().size(), 1u);
    EXPECT_EQ(mixer->Plays()[0].clip, "bg");
    game->PlayerSettings().ToggleSfx();
    game->AudioManager().Play("MoneyEarn");
    EXPECT_EQ(mixer->Plays().size(), 1u);
    game->PlayerSettings().ToggleSfx();
    game->AudioManager().Play("MoneyEarn");
    // An unknown name is ignored: it adds no play and does not throw.
    game->AudioManager().Play("nothing by that name");
    ASSERT_EQ(mixer->Plays().size(), 2u);
    EXPECT_EQ(mixer->Plays()[1].clip, "coin");  // the first entry of a name wins
}

TEST_F(PresentationTest, AnEffectWithEverySourceBusyIsDropped) {
    Boot();
    const std::size_t sources = game->AudioManager().sfxSources.size();
    ASSERT_GE(sources, 2u);
    // The bound is inclusive, so this asks for one effect more than there are sources. With 2
    // sources that is 3 requests and 2 effects.
    for (std::size_t i = 0; i <= sources; ++i) game->AudioManager().Play("MoneyEarn");
    EXPECT_EQ(mixer->Plays().size(), 1u + sources);  // the music, then one effect per source
    // Forty frames are about 0.67 s, longer than the 0.5 s clip, so the sources are free again.
    Steps(40);                                        // the effects end
    game->AudioManager().Play("MoneyEarn");
    EXPECT_EQ(mixer->Plays().size(), 2u + sources);
}

TEST_F(PresentationTest, MusicSwitchedOffPlaysSilentlyAndComesBackWithoutRestarting) {
    Boot();
    game->PlayerSettings().ToggleMusic();
    // The setting was saved to the same folder, so this new world reads it at start-up; mixer now
    // points to the new world's recording.
    Boot();  // starts with music off
    EXPECT_FLOAT_EQ(game->AudioManager().musicSource->Volume(), 0.0f);
    // Off means volume 0 on a source that keeps running, which is why switching on again needs no
    // new play.
    EXPECT_TRUE(game->AudioManager().musicSource->IsPlaying());
    const std::size_t plays = mixer->Plays().size();
    game->PlayerSettings().ToggleMusic();
    EXPECT_FLOAT_EQ(game->AudioManager().musicSource->Volume(), 1.0f);
    EXPECT_EQ(mixer->Plays().size(), plays);
}

TEST_F(PresentationTest, TheEndOfADayVibratesOnlyWhenVibrationsAreOn) {
    Boot();
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    EventManager::OnGameStateChanged.Raise(GameState::Win);
    EventManager::OnGameStateChanged.Raise(GameState::Menu);
    EventManager::OnGameStateChanged.Raise(GameState::Fail);
    EXPECT_EQ(haptics->Played(), (std::vector<HapticPreset>{HapticPreset::Success, HapticPreset::Failure}));
    game->PlayerSettings().ToggleVibration();
    // The switch also blocks direct calls, so neither this nor the Win below adds to the two
    // vibrations recorded earlier.
    game->VibrationsManager().Play(HapticPreset::Medium);
    EventManager::OnGameStateChanged.Raise(GameState::Win);
    EXPECT_EQ(haptics->Played().size(), 2u);
}

TEST_F(PresentationTest, ContinuousVibrationIsCancelledByANewOne) {
    Boot();
    game->VibrationsManager().PlayContinuously(3);
    Steps(2);  // 0.033 s: the first impact
    EXPECT_EQ(haptics->Played().size(), 1u);
    // The new run replaces the one still going: one impact from the first and one from this make
    // 2, although the first was asked for 3.
    game->VibrationsManager().PlayContinuously(1);
    Steps(20);
    EXPECT_EQ(haptics->Played().size(), 2u);
}

}  // namespace
}  // namespace Tovara

#include "Managers/BillboardLookAtCamera.h"
#include "Managers/CameraManager.h"
#include "engine/render/Camera.h"

#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Tovara {
namespace {

class CameraManagerTest : public Testing::GameFixture {
protected:
    void BeforeStartup() override {
        camera = &world->CreateObject("GameCamera").AddComponent<Engine::Camera>();
        target = &world->CreateObject("Target").GetTransform();
    }
    CameraManager& cameras() { return game->CameraManager(); }
    Engine::Camera* camera = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(CameraManagerTest, FollowingCoversAShareOfTheDistancePerFrameAndDriftsToXZero) {
    Boot();
    target->SetPosition({4, 10, 0});
    auto& t = camera->GetTransform();
    // The camera is wired at the manager's creation, as content does it.
    auto& object = world->CreateObject("Director");
    // The object stays inactive while its fields are filled in, so the manager comes to life with
    // its camera and smoothing already set.
    object.SetActive(false);
    auto& director = object.AddComponent<CameraManager>();
    director.gameCamera = camera;
    director.smoothFactor = 5.0f;
    object.SetActive(true);
    director.SetTarget(target, {0, 0, 0}, false);
    // The share covered is frame time times smoothFactor: 0.02 * 5 = 0.1, so y goes from 0 to 1 on
    // its way to 10. A frame of 0.2 s makes the share 1, the whole distance.
    world->Step(0.02f);
    EXPECT_NEAR(t.Position().y, 1.0f, 1e-4f);  // 10 % of the way
    EXPECT_NEAR(t.Position().x, 0.0f, 1e-6f);  // moveX off: drawn to x = 0
    world->Step(0.2f);
    EXPECT_NEAR(t.Position().y, 10.0f, 1e-4f);  // a long frame jumps to the goal
    director.SetTarget(target, {0, 1, -2}, true);
    EXPECT_NEAR(t.Position().z, -2.0f, 1e-6f);
}

TEST_F(CameraManagerTest, QueuedShotsPlayInOrderAndTheLastStays) {
    Boot();
    auto& second = world->CreateObject("Second").GetTransform();
    // The third value is the shot's length in seconds, the fourth its smoothFactor.
    cameras().queuedShows.push_back(QueuedShow(target, {0, 1, 0}, 1.0f, 2.0f));
    cameras().queuedShows.push_back(QueuedShow(&second, {0, 2, 0}, 2.0f, 3.0f));
    cameras().Show();
    EXPECT_EQ(cameras().Target(), target);
    // Sixty-one frames just exceed the first shot's 1 s. The 200 after them exceed the second's 2
    // s, and with nothing left in the queue its target and smoothFactor stay.
    Steps(61);
    EXPECT_EQ(cameras().Target(), &second);
    Steps(200);
    EXPECT_EQ(cameras().Target(), &second);
    EXPECT_FLOAT_EQ(cameras().smoothFactor, 3.0f);
    cameras().Show();  // nothing queued: nothing happens
}

// A billboard left alone is not turned again; whatever moves it or the camera
// turns it back to face the camera on the next frame.
TEST_F(CameraManagerTest, ABillboardFacesTheCameraAfterAnythingMoves) {
    struct Case {
        const char* name;
        std::function<void(Engine::Transform& holder, Engine::Transform& board, Engine::Transform& eye)> move;
    };
    // The cases share one scene and are not undone, so each starts from where the previous one
    // left it. The last sets the identity rotation, which the billboard must correct although no
    // position has changed.
    const Case cases[] = {
        {"nothing", [](auto&, auto&, auto&) {}},
        {"the camera", [](auto&, auto&, Engine::Transform& eye) { eye.SetPosition({-6, 4, 1}); }},
        {"its holder", [](Engine::Transform& holder, auto&, auto&) { holder.SetPosition({2, 0, 5}); }},
        {"its holder turned",
         [](Engine::Transform& holder, auto&, auto&) {
             holder.SetLocalRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0)));
         }},
        {"itself", [](auto&, Engine::Transform& board, auto&) { board.SetLocalPosition({0, 3, 0}); }},
        {"itself turned by other code",
         [](auto&, Engine::Transform& board, auto&) { board.SetLocalRotation(glm::quat(1, 0, 0, 0)); }},
    };
    Boot();
    cameras().gameCamera = camera;
    Engine::Transform& eye = camera->GetTransform();
    eye.SetPosition({0, 20, -15});
    Engine::Transform& holder = world->CreateObject("Customer").GetTransform();
    // As a child of the holder, the board moves in the world with it while its own local position
    // stays the same.
    Engine::GameObject& board = world->CreateObject("Bubble", &holder);
    board.GetTransform().SetLocalPosition({0, 2, 0});
    board.AddComponent<BillboardLookAtCamera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two quiet frames let the board settle first, so the case's move is what has to trigger
        // the new turn.
        Steps(2);
        c.move(holder, board.GetTransform(), eye);
        Steps(1);
        const glm::vec3 sight = glm::normalize(eye.Position() - board.GetTransform().Position());
        EXPECT_NEAR(glm::dot(board.GetTransform().Forward(), sight), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace Tovara
