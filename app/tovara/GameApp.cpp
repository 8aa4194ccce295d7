#include "tovara/GameApp.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <random>
#include <thread>

#include "Data/Registry/GameContent.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UpgradeManager.h"
#include "UI/TextShadow.h"
#include "engine/content/ContentErrors.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/Services.h"
#include "tovara/AutoplayBot.h"
#include "tovara/ContentWatcher.h"
#include "Managers/UIManager.h"
#include "UI/UIs/MenuUI.h"
#include "UI/UIs/UpgradeUI.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "tovara/DeveloperTools.h"
#include "tovara/FrameTimer.h"
#include "tovara/HeapTuning.h"
#ifdef TOVARA_HAS_WINDOW
#include "platform/sdl/DesktopLoop.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/Inspector.h"
#include "platform/gl/BakedBitmaps.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebHost.h"
#endif
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#endif
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Storage.h"
#ifdef TOVARA_HAS_SOUND_SYNTH
#include "platform/sdl/SoundSynth.h"
#endif

namespace Tovara::App {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Work that runs alongside the caller: on a thread of its own, or where there
// are no threads (a browser) on the caller's thread when its result is asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch kAlongside = std::launch::deferred;
#else
constexpr std::launch kAlongside = std::launch::async;
#endif
// A build whose content was checked whole when it was made (the browser's)
// skips the rules across files on every start.
#ifdef TOVARA_CONTENT_CHECKED_AT_BUILD
constexpr bool kContentCheckedAtBuild = true;
#else
constexpr bool kContentCheckedAtBuild = false;
#endif
constexpr const char* kAnalyticsFile = "analytics.jsonl";  // one JSON object a line, in the data folder
// volatile sig_atomic_t is the type a signal handler may write portably; the loops poll it once a
// frame.
volatile std::sig_atomic_t interrupted = 0;

// Draws from random_device rather than a clock, so two runs begun at the same moment can still
// differ.
std::uint64_t ClockSeed() { return std::random_device{}(); }

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Why this machine shows no window, or empty when it can. With no display
// SDL would fall back to drawing offscreen: a window no one sees.
std::string WhyNoDisplay() {
#if !defined(__linux__) || defined(__EMSCRIPTEN__)
    return "";  // a display is there or is found by SDL's own means
#endif
    if (IsSet("SDL_VIDEODRIVER")) return "";  // a driver asked for by name is tried as asked
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return "";
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

void PrintProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    std::fflush(stderr);
}

std::vector<Engine::AudioClip> MakeClips() {
    std::vector<Engine::AudioClip> clips;
#ifdef TOVARA_HAS_SOUND_SYNTH
    // Relies on Make giving a clip for every name that Names lists, as the result is dereferenced
    // untested.
    for (std::string_view name : Engine::SoundSynth::Names()) clips.push_back(*Engine::SoundSynth::Make(name));
#endif
    return clips;
}

#ifdef TOVARA_HAS_WINDOW
// The launch screen shows the game's name where the menu shows it, so that
// the menu seems to open around it.
std::vector<Engine::Text*> LaunchTexts(const Engine::World& world) {
    std::vector<Engine::Text*> shown;
    const Engine::GameObject* screens = world.Find("Screens");
    const Engine::Transform* menu = screens ? screens->GetTransform().Find("Menu") : nullptr;
    for (const char* name : {"TitleShadow", "Title"}) {
        // A missing screen, menu or text is skipped, so the list can come back shorter or empty.
        const Engine::Transform* object = menu ? menu->Find(name) : nullptr;
        if (!object) continue;
        // A shadow follows its text once a frame, and no frame has run yet.
        if (auto* shadow = object->GetGameObject().GetComponent<TextShadow>()) shadow->Follow();
        if (auto* text = object->GetGameObject().GetComponent<Engine::Text>()) shown.push_back(text);
    }
    return shown;
}
#endif

}  // namespace

struct GameApp::Window {
#ifdef TOVARA_HAS_WINDOW
    // The glyphs and pictures of the first screens are read from the files
    // baked with the game, or from their caches in the data folder, or made
    // on threads of their own while the window opens, instead of in the
    // middle of the first frame.
    Window(const Engine::DesktopOptions& options, const std::filesystem::path& cacheFolder)
        : baked(cacheFolder, Engine::BakedBitmaps::BesideProgram()), platform(options) {
#ifdef __EMSCRIPTEN__  // no threads: the files baked with the page, and what they lack made on first use
        baked.StartFromFiles();
#else
        baked.Start();
#endif
    }
    // Declared before the platform, so that they outlive its renderer.
    Engine::BakedBitmaps baked;
    Engine::DesktopPlatform platform;
    // Made once the World is there; goes before the platform it drives.
    std::unique_ptr<Engine::DesktopLoop> loop;
    Engine::DesktopLoop::FrameCallback beforeStep;
    FrameTimer timer;
#endif
};

// Every time this class reports counts from this moment. The steady clock keeps the figures right
// when the system time is changed.
GameApp::GameApp(Options appOptions) : options(std::move(appOptions)), started(std::chrono::steady_clock::now()) {}

// Defined here because Window is a complete type only in this file, and deleting one needs that.
GameApp::~GameApp() = default;

std::filesystem::path GameApp::DataPath() const {
    return options.dataDir.empty() ? Engine::DataFolder::DefaultPath("tovara") : std::filesystem::path(options.dataDir);
}

double GameApp::MsSinceStart() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Lists the sounds this build can make itself. Check and Load are given the same list, so both
// judge the content's references to sounds alike; without the synthesiser it is empty.
Registry::PlatformAssets GameApp::Platform() {
    Registry::PlatformAssets platform;
#ifdef TOVARA_HAS_SOUND_SYNTH
    for (std::string_view name : Engine::SoundSynth::Names()) platform.clips.emplace_back(name);
#endif
    return platform;
}

int GameApp::CheckContent() const {
    const std::vector<std::string> problems = Registry::GameContent::Check(options.contentDir, Platform());
    if (!problems.empty()) {
        PrintProblems(problems);
        std::fprintf(stderr, "tovara: the content has %zu problem(s)\n", Engine::ContentErrors::Total(problems));
        return 1;
    }
    std::printf("tovara: the content is fine\n");
    return 0;
}

void GameApp::ApplyDeveloperOperations(GameManager& game) const {
    if (options.upgradeItemLevel) {
        // UpgradeManually takes no argument, so the level has to be set before the call.
        game.UpgradeManager().levelToUpgrade = *options.upgradeItemLevel;
        game.UpgradeManager().UpgradeManually();
    }
    if (options.playLevel) game.LevelManager().PlaySpecificLevel(*options.playLevel);
}

GameApp::Game GameApp::Start(std::unique_ptr<Registry::GameDatabase> loaded) const {
    Game ready;
    // The sounds need neither the content nor the World: they are made meanwhile.
    std::future<std::vector<Engine::AudioClip>> clips = std::async(kAlongside, MakeClips);
    if (loaded)
        ready.content = std::move(loaded);
    else if (kContentCheckedAtBuild)
        ready.content = Registry::GameContent::LoadChecked({}, ready.problems, Platform());
    else
        ready.content = Registry::GameContent::Load({}, ready.problems, Platform());
    if (!ready.content) return ready;

    ready.world = std::make_unique<Engine::World>(options.seed.value_or(ClockSeed()));
    Engine::World& world = *ready.world;
    auto& storage = world.System<Engine::Storage>();
    // Deleting only looks at the folder until it is known to be the game's own.
    storage.Open(DataPath(), options.deleteAllData ? Engine::DataFolder::Purpose::Clear : Engine::DataFolder::Purpose::Play);
    auto& library = world.System<Engine::AudioClipLibrary>();
    for (Engine::AudioClip& clip : clips.get()) library.Add(std::move(clip));

    if (Engine::DataFolder* folder = storage.Folder(); folder && !options.deleteAllData)
        world.System<Engine::Services>().InstallAnalytics<Engine::JsonLinesAnalytics>(folder->Path() / kAnalyticsFile);

    Registry::GameContent::SceneOptions scene;
    if (options.logStateChanges) scene.logStateChanges = true;
    ready.manager = &Registry::GameContent::BuildScene(world, *ready.content, scene);
    ready.readyMs = MsSinceStart();
    return ready;
}

int GameApp::Run() {
    if (std::optional<int> code = Begin()) return *code;
    while (Frame()) {
    }
    return Finish();
}

std::optional<int> GameApp::Begin() {
    if (options.checkContent) return CheckContent();

    std::string whyNot = "started with --headless";
    if (WantsWindow() && !WhyNoDisplay().empty()) {
        whyNot = WhyNoDisplay();
        game = Start();
    } else if (WantsWindow()) {
        std::future<Game> starting = std::async(kAlongside, [this] { return Start(); });
        if (!OpenWindow(whyNot)) window.reset();
        game = starting.get();
    } else {
        game = Start();
    }
    if (!game.content) {
        PrintProblems(game.problems);
        std::fprintf(stderr, "tovara: the content is broken; run tovara --check-content for the list\n");
        return 1;
    }
    GameManager& manager = *game.manager;
    if (options.deleteAllData) return manager.DataManager().DeleteAllData() ? 0 : 1;
    if (options.playLevel && !manager.LevelManager().HasLevelWithId(*options.playLevel)) {
        std::fprintf(stderr, "tovara: bad value for --play-level: \"%d\" is not the id of any level\n", *options.playLevel);
        return 2;
    }

    ApplyDeveloperOperations(manager);

    if (options.autoplay && !options.balanceLog.empty()) {
        balanceLog.reset(std::fopen(options.balanceLog.c_str(), "ae"));
        if (!balanceLog) {
            std::fprintf(stderr, "tovara: cannot open the balance log %s\n", options.balanceLog.c_str());
            return 1;
        }
    }
    MakeBot();
    const bool watching = options.watchContent || (window && options.screenshot.empty());
    if (watching) watcher = std::make_unique<ContentWatcher>(Engine::AssetDatabase::Locate());

    std::signal(SIGINT, [](int) { interrupted = 1; });
    std::signal(SIGTERM, [](int) { interrupted = 1; });
    if (window) {
        BeginWindow();
        return std::nullopt;
    }
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "tovara: no screenshot without a window: %s\n", whyNot.c_str());
        return 1;
    }
    std::fprintf(stderr, "tovara: running headless (%s)\n", whyNot.c_str());
    BeginHeadless();
    return std::nullopt;
}

void GameApp::MakeBot() {
    if (!options.autoplay) return;
    bot = std::make_unique<AutoplayBot>(
        *game.world,
        [log = balanceLog.get()](const AutoplayBot::DayResult& day) {
            std::printf("%s\n", day.Line().c_str());
            std::fflush(stdout);
            if (log) {
                std::fprintf(log, "%s\n", day.Json().c_str());
                std::fflush(log);
            }
        },
        *BotProfile::Named(options.bot));
}

bool GameApp::Frame() {
    if (ReloadWanted()) ReloadContent();
    ReopenShopOnceStarted();
    return window ? window->loop->Tick(window->beforeStep) : HeadlessFrame();
}

bool GameApp::ReloadWanted() {
    bool asked = watcher && watcher->Changed();
#ifdef TOVARA_HAS_WINDOW
    if (window && window->loop && window->loop->TakeReloadRequest()) asked = true;
#endif
    return asked;
}

void GameApp::ReloadContent() {
    std::vector<std::string> problems;
    std::unique_ptr<Registry::GameDatabase> content = Registry::GameContent::Load({}, problems, Platform());
    if (!content) {
        Engine::Log& log = game.world->GetLog();
        log.Write("tovara: content not reloaded (" + std::to_string(problems.size()) +
                  " problem(s)); the game goes on with the content it had");
        for (const std::string& problem : problems) log.Write(problem);
        return;
    }
    const UIManager& ui = game.manager->UIManager();
    const bool shopOpen = ui.upgradeUI && ui.upgradeUI->GetGameObject().ActiveInHierarchy();
#ifdef TOVARA_HAS_WINDOW
    if (window) {
        window->platform.Detach(*game.world);
        window->platform.GetInspector().ForgetApp();
        window->loop.reset();
    }
#endif
    bot.reset();
    game = Game{};  // the old World goes first: its saves are on disk before the new one reads them
    game = Start(std::move(content));
    if (options.playLevel) game.manager->LevelManager().PlaySpecificLevel(*options.playLevel);
    MakeBot();
#ifdef TOVARA_HAS_WINDOW
    if (window) {
        Engine::DesktopPlatform& platform = window->platform;
        platform.Attach(*game.world);
        platform.GetInspector().SetRegistry(&game.content->Registry());
        DeveloperTools::AddTo(platform.GetInspector(), *game.world, *game.manager);
        window->loop = std::make_unique<Engine::DesktopLoop>(platform, *game.world);
    }
#endif
    reopenShop = shopOpen;
    game.world->GetLog().Write("tovara: content reloaded from " + Engine::AssetDatabase::Locate().string());
}

void GameApp::ReopenShopOnceStarted() {
    // The managers start in the new World's first frame; the shop opens after it.
    if (!reopenShop || game.world->GetTime().FrameCount() == 0) return;
    UIManager& ui = game.manager->UIManager();
    if (ui.upgradeUI && ui.menuUI) ui.EnableUpgradeUI(*ui.menuUI);
    reopenShop = false;
}

int GameApp::Finish() { return window ? FinishWindow() : 0; }

void GameApp::BeginHeadless() {
    // Headless runs with an end in sight go as fast as they can.
    realTime = !options.fast && !options.frames && !(options.autoplay && options.days);
    nextFrame = std::chrono::steady_clock::now();
}

bool GameApp::HeadlessFrame() {
    if (options.frames && framesStepped >= *options.frames) return false;
    Engine::World& world = *game.world;
    if (bot) bot->BeforeFrame();
    world.Step(kFrameTime);
    if (bot) bot->AfterFrame();
    ++framesStepped;
    if (world.GetApplication().QuitRequested() || interrupted) return false;
    if (bot && options.days && bot->DaysFinished() >= *options.days) return false;
    if (realTime) {
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
    }
    return true;
}

bool GameApp::OpenWindow(std::string& whyNot) {
#ifdef TOVARA_HAS_WINDOW
    Engine::DesktopOptions desktop;
    desktop.hidden = true;  // until the content is known to be sound
    if (options.window) {
        desktop.width = options.window->width;
        desktop.height = options.window->height;
    }
    if (!options.screenshot.empty()) {
        desktop.screenshotPath = options.screenshot;
        desktop.screenshotFrames = static_cast<int>(options.frames.value_or(1));
    }
#ifdef __EMSCRIPTEN__
    desktop.hostPaced = true;  // the page calls one frame per animation frame
    desktop.gles = true;       // WebGL2
    desktop.holdSteps = &Engine::WebHost::HoldForSaves;  // each save lasts before the game goes on
#endif
    window = std::make_unique<Window>(desktop, DataPath() / "cache");
    if (!window->platform.Open(whyNot)) return false;
    HeapTuning::ForFirstFrame();
    window->baked.UseIn(window->platform.Renderer());
    windowOpenMs = MsSinceStart();
    return true;
#else
    whyNot = "no window in this build";
    return false;
#endif
}

void GameApp::BeginWindow() {
#ifdef TOVARA_HAS_WINDOW
    Engine::World& world = *game.world;
    Engine::DesktopPlatform& platform = window->platform;
    if (options.redrawAll) platform.Renderer().Settings().partialRedraw = -1;
    const std::string video = platform.VideoDriver();
    if (video == "offscreen")
        std::fprintf(stderr, "tovara: drawing offscreen (SDL_VIDEODRIVER=offscreen): no window is shown\n");
    else
        std::fprintf(stderr, "tovara: window on %s, drawn by %s\n", video.c_str(), platform.DriverName().c_str());
    platform.ShowWindow();
    if (world.System<Engine::Storage>().Folder()) {  // the data folder is set up: the caches may go in it
        window->baked.AllowSaving();
    }
    platform.Attach(world);
#ifdef __EMSCRIPTEN__
    Engine::WebHost::Attach(world);
    // A canvas does not keep its pixels from one frame to the next.
    platform.Renderer().Settings().partialRedraw = -1;
#endif
    Engine::Inspector& inspector = platform.GetInspector();
    inspector.SetRegistry(&game.content->Registry());
    DeveloperTools::AddTo(inspector, world, *game.manager);

    if (options.screenshot.empty()) {  // a screenshot run shows its frames to no one
        platform.ShowLaunchScreen(world, LaunchTexts(world));
        if (options.timing) {
            platform.FinishDrawing();
            launchMs = MsSinceStart();
        }
    }
    counting = options.frames && options.screenshot.empty();
    window->loop = std::make_unique<Engine::DesktopLoop>(platform, world);
    window->beforeStep = [this](Engine::World&) { return BeforeWindowStep(); };
#endif
}

bool GameApp::BeforeWindowStep() {
#ifdef TOVARA_HAS_WINDOW
    Engine::World& world = *game.world;
    if (!framesTuned && world.GetTime().FrameCount() > 0) {
        HeapTuning::ForFrames();
        framesTuned = true;
    }
    if (options.timing) {
        window->platform.FinishDrawing();  // a frame's cost, and its time on screen, include its drawing
        window->timer.Mark();
        if (firstFrameMs == 0 && world.GetTime().FrameCount() > 0) firstFrameMs = MsSinceStart();
    }
    if (bot) {
        bot->AfterFrame();  // the frame before this one
        if (options.days && bot->DaysFinished() >= *options.days) return false;
        bot->BeforeFrame();
    }
    if (counting && framesStepped++ >= *options.frames) return false;
    return interrupted == 0;
#else
    return false;
#endif
}

int GameApp::FinishWindow() {
#ifdef TOVARA_HAS_WINDOW
    Engine::DesktopPlatform& platform = window->platform;
    platform.FinishDrawing();  // the last frame is complete even when the process ends without teardown
    platform.Detach(*game.world);
    if (options.timing) {
        std::fprintf(stderr, "tovara: %s\n", window->timer.Report().c_str());
        std::fprintf(stderr,
                     "tovara: first frame on screen %.0f ms after main began (content and scene ready at %.0f ms, "
                     "window open at %.0f ms, launch screen on screen at %.0f ms)\n",
                     firstFrameMs, game.readyMs, windowOpenMs, launchMs);
    }
    return window->loop->ExitCode();
#else
    return 0;
#endif
}

}  // namespace Tovara::App
