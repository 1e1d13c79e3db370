#include "app/app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/data_folders.h"
#include "app/required_assets.h"
#include "app/version.h"
#include "engine/anim/sprite_lookup.h"
#include "engine/assets/asset_archive.h"
#include "engine/core/engine.h"
#include "engine/core/frame_pacing.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/input/input_driver.h"
#include "engine/input/input_script.h"
#include "engine/input/platform_events.h"
#include "engine/input/platform_session.h"
#include "engine/net/http_get.h"
#include "engine/net/reachability.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/key_value_store.h"
#include "engine/text/font_library.h"
#include "engine/text/localization.h"
#include "engine/ui/control_locator.h"
#include "frontend/scenes/scenes.h"
#include "frontend/screens/screen_builders.h"
#include "game/language/language_setup.h"
#include "platform/desktop/desktop_ads_kit.h"
#include "platform/desktop/desktop_game_service.h"
#include "platform/desktop/desktop_host_activity.h"
#ifdef __EMSCRIPTEN__
#include "platform/desktop/browser_vibrator.h"
#endif
#include "platform/desktop/desktop_vibrator.h"
#include "progression/server_time/server_timer.h"
#include "services/tuning/tuning.h"

namespace moonhop {

namespace {
constexpr double HEADLESS_FRAME = 1.0 / 60.0;
constexpr const char* TIME_URL_SETTING = "TimeServerUrl";

/// The windowed loop's rest before a frame: in the background it waits on the platform's
/// events (no frames to draw), otherwise it keeps to the frame-rate target.
void PaceWindowedFrame(engine::Engine& engine, std::chrono::steady_clock::time_point lastFrameStart) {
    if (engine::WaitsForEvents(false, engine.AppInBackground())) {
        engine::WaitForPlatformEvent(engine::BACKGROUND_WAKE_SECONDS);
        return;
    }
    double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrameStart).count();
    double rest = engine::SecondsBeforeNextFrame(false, engine.Clock().targetFrameRate, since);
    if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "moonhop: %s\n", message.c_str());
    return 2;
}

/// The desktop ad network as "ads.json" in the data folder and the tester's flags set it.
DesktopAdsSettings AdsSettings(const CommandLine& options, const std::string& dataDir) {
    std::string error;
    DesktopAdsSettings settings = DesktopAdsSettings::Load(std::filesystem::path(dataDir) / "ads.json", &error);
    if (!error.empty()) engine::log::Warning(error);
    if (options.adFill) settings.fillRate = *options.adFill;
    if (options.adFail) settings.failRate = *options.adFail;
    if (options.adLength) settings.adLength = *options.adLength;
    return settings;
}

/// The desktop game service as "game_service.json" in the data folder sets it. A window signs
/// in behind the splash when there is a network to sign in over.
DesktopGameServiceSettings GameServiceSettings(const std::string& dataDir, bool headless, bool offline) {
    DesktopGameServiceSettings defaults;
    defaults.signInDelay = headless ? DesktopGameServiceSettings::HEADLESS_SIGN_IN_DELAY
                                    : DesktopGameServiceSettings::WINDOWED_SIGN_IN_DELAY;
    defaults.signInAtLaunch = !headless && !offline;
    std::string error;
    auto settings =
        DesktopGameServiceSettings::Load(std::filesystem::path(dataDir) / "game_service.json", &error, defaults);
    if (!error.empty()) engine::log::Warning(error);
    return settings;
}

/// Beside the data folder unless the command line names one.
std::string CloudDir(const CommandLine& options, const std::string& dataDir) {
    if (!options.cloudDir.empty()) return options.cloudDir;
    std::filesystem::path data(dataDir);
    if (!data.has_filename()) data = data.parent_path();
    return data.string() + "-cloud";
}

/// Everything a run holds, on the heap: where the platform drives the loop itself (a browser
/// calls back once a display refresh), frames go on long after `RunApp` has returned.
struct AppRun {
    explicit AppRun(const CommandLine& commandLine) : options(commandLine), game(commandLine.game) {}
    ~AppRun() {
        // The game service goes before the engine, and whatever still waits on it hears nothing;
        // the publisher's SDK and the vibrator outlive the engine, whose shutdown reports to them.
        if (games) GameService::Install(previousGames);
        games.reset();
        if (ads) AdsKit::Install(previousAds);
        ads.reset();
        render.reset();
        input.reset();
        engine.reset();
        Vibrator::Install(nullptr);
        HostActivity::Install(nullptr);
        if (settings) settings->Flush();
        engine::Prefs::Install(nullptr);
        engine::trace::Close();
    }

    /// Everything up to the first frame: empty, or the message of the fatal problem.
    std::string Start();
    /// One frame; false once the run is over. `pace` rests first to keep to the frame-rate
    /// target, for a loop of our own; a platform that calls back per refresh paces itself.
    bool Frame(bool pace);
    /// Leaves the way a move to the background would, and gives the exit code.
    int Finish();
    /// A bounded wait for the last save to reach the cloud.
    void WaitForCloudCopy();

    CommandLine options;
    LaunchOptions game;
    std::unique_ptr<engine::PlatformSession> platform;
    engine::InputScript script;
    engine::FolderLock dataLock;
    std::unique_ptr<engine::KeyValueStore> settings;
    engine::Display display;
    std::unique_ptr<DesktopHostActivity> hostActivity;
#ifdef __EMSCRIPTEN__
    BrowserVibrator vibrator;
#else
    DesktopVibrator vibrator;
#endif
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputDriver> input;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<DesktopAdsKit> ads;
    AdsKit* previousAds = nullptr;
    std::unique_ptr<DesktopGameService> games;
    GameService* previousGames = nullptr;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

std::string AppRun::Start() {
    if (game.dataDir.empty()) game.dataDir = DefaultDataDir();
    if (game.assetsDir.empty()) game.assetsDir = DefaultAssetsDir();
    engine::AssetArchive::SetRoot(game.assetsDir);
    if (std::string missing = CheckRequiredAssets(game.assetsDir); !missing.empty()) {
        return "the game's assets in " + game.assetsDir + " are missing or damaged (" + missing +
               "); --assets DIR names the folder that holds them";
    }
    const std::filesystem::path tuningPath = std::filesystem::path(game.assetsDir) / TUNING_FILE;
    std::string tuningError;
    std::optional<Tuning> tuning = LoadTuningFile(tuningPath, &tuningError);
    if (!tuning) return tuningPath.string() + ": " + tuningError;
    Tuning::Install(*tuning);
    engine::FontLibrary::Instance().SetFolder(std::filesystem::path(game.assetsDir) / "fonts");
    // Skeleton attachments and animated sprites are named; they come from the images atlas.
    engine::SetSpriteLookup([](std::string_view name) -> std::shared_ptr<engine::Sprite> {
        auto images = engine::AssetArchive::Open("assetbundle/images");
        return images ? images->LoadSprite(name) : nullptr;
    });
    if (!game.demo.empty() && DemoSceneIndex(game.demo) < 0) {
        std::string known;
        for (const auto& [name, build] : Demos()) known += (known.empty() ? "" : ", ") + name;
        return "unknown demo \"" + game.demo + "\" (known: " + (known.empty() ? "none yet" : known) + ")";
    }

    platform = std::make_unique<engine::PlatformSession>(game.headless);
    if (!platform->Ok()) return platform->Error();
    if (!game.headless && !engine::Display::DesktopAvailable()) {
        return "no display found; run with --headless to play without a window";
    }

    std::string error;
    if (!options.inputFile.empty() && !script.Load(options.inputFile, &error)) {
        return "--input " + options.inputFile + ": " + error;
    }
    if (!options.traceFile.empty() && !engine::trace::Open(options.traceFile)) {
        return "--trace " + options.traceFile + ": cannot write the file";
    }
    std::error_code ec;
    std::filesystem::create_directories(game.dataDir, ec);
    if (ec) return "--data-dir " + game.dataDir + ": cannot create the folder (" + ec.message() + ")";
    // One writer per data folder: a second copy would replace files under the first one's feet.
    if (!dataLock.Acquire(game.dataDir, &error)) return "--data-dir " + game.dataDir + ": " + error;
    if (options.seed) engine::random::SeedAll(*options.seed);
    engine::Reachability::Set(!game.offline);

    settings = std::make_unique<engine::KeyValueStore>(std::filesystem::path(game.dataDir) / "settings.json");
    engine::Prefs::Install(settings.get());
    if (game.language) StoreLanguageChoice(*game.language);
    // The time endpoint: the command line, else the player's setting; with neither, the
    // device clock stands in.
    ServerTimer::SetUrl(game.timeUrl.empty() ? engine::Prefs::GetString(TIME_URL_SETTING) : game.timeUrl);
    // Headless frames take no real time: each waits up to a frame's time for the network, so a
    // reply lands on the frame a window would see it, however loaded the machine.
    if (game.headless) engine::HttpGet::SetPollWaitMs(static_cast<int>(HEADLESS_FRAME * 1000));
    engine::Localization::Instance().LoadTable(std::filesystem::path(game.assetsDir) / "i18n" / "terms.csv");

    engine::DisplayOptions displayOptions;
    displayOptions.headless = game.headless;
    displayOptions.width = options.screenWidth;
    displayOptions.height = options.screenHeight;
    displayOptions.dpi = options.dpi;
    displayOptions.iconFile = (std::filesystem::path(game.assetsDir) / "moonhop.png").string();
    if (!display.Open(displayOptions, &error)) return error;
    if (const engine::Vec2 screen = display.ScreenPixels();
        screen.x < engine::Display::MIN_SIDE || screen.y < engine::Display::MIN_SIDE ||
        screen.y * 160 < static_cast<float>(engine::Display::MIN_HEIGHT_DP * display.Dpi())) {
        return "the screen is " + std::to_string(static_cast<int>(screen.x)) + "x" +
               std::to_string(static_cast<int>(screen.y)) + " pixels at " + std::to_string(display.Dpi()) +
               " dpi; the game needs at least " + std::to_string(engine::Display::MIN_SIDE) +
               " pixels on each side and " + std::to_string(engine::Display::MIN_HEIGHT_DP) + " points (" +
               std::to_string(engine::Display::MIN_HEIGHT_DP * display.Dpi() / 160) + " pixels) of height";
    }

    hostActivity = std::make_unique<DesktopHostActivity>(
        game.dataDir, BuildVersion(),
        game.headless ? DesktopHostActivity::HEADLESS_AUTHORIZE_DELAY : DesktopHostActivity::WINDOWED_AUTHORIZE_DELAY);
    HostActivity::Install(hostActivity.get());
    Vibrator::Install(&vibrator);

    engine = std::make_unique<engine::Engine>();
    input = std::make_unique<engine::InputDriver>(
        *engine, [this] { return display.ScreenPixels(); }, [this] { return display.WindowPoints(); });
    script.SetControlLocator(engine::FindControlCentre);
    input->SetScript(options.inputFile.empty() ? nullptr : &script);
    render = std::make_unique<engine::RenderSystem>(*engine, display);
    render->SetDrawEveryFrame(!game.headless);
    // The ad network of a desktop build; it runs on the frame clock, so headless runs
    // at fixed frames meet the same ads every time.
    ads = std::make_unique<DesktopAdsKit>(AdsSettings(options, game.dataDir));
    previousAds = AdsKit::Install(ads.get());
    // The game service signs in on the frame clock too.
    games = std::make_unique<DesktopGameService>(GameServiceSettings(game.dataDir, game.headless, game.offline),
                                                 game.dataDir, CloudDir(options, game.dataDir));
    games->showAchievementsScreen = ShowAchievementsScreen;
    previousGames = GameService::Install(games.get());

    RegisterScenes(engine->Scenes(), game);
    engine->Scenes().LoadScene(game.demo.empty() ? SPLASH_SCENE : DemoSceneIndex(game.demo));
    last = std::chrono::steady_clock::now();
    return {};
}

bool AppRun::Frame(bool pace) {
    if (engine->QuitRequested() || input->QuitRequested()) return false;
    if (options.frames > 0 && engine->Clock().frameCount >= options.frames) return false;
    double dt = HEADLESS_FRAME;
    if (!game.headless) {
        if (pace) PaceWindowedFrame(*engine, last);
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    // In the background nothing is drawn; the frame still runs, to hear the way back.
    render->SetDrawEveryFrame(!game.headless && !engine->AppInBackground());
    engine->Frame(dt);
    if (engine::Input::GetKeyDown(engine::Key::Fullscreen) && display.ToggleFullscreen()) {
        engine::trace::Emit("app", {{"value", display.IsFullscreen() ? "fullscreen" : "windowed"}});
    }
    return true;
}

void AppRun::WaitForCloudCopy() {
    // The game service may want a frame or two to open the saved game for the last save; the
    // player is not kept waiting longer than this, and the local file already holds it all.
    constexpr double MOST_SECONDS = 2;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(MOST_SECONDS);
    for (int frame = 0;
         CloudCopyPending() && frame < MOST_SECONDS / HEADLESS_FRAME && std::chrono::steady_clock::now() < until;
         ++frame) {
        engine->Frame(HEADLESS_FRAME);
        if (!game.headless) std::this_thread::sleep_for(std::chrono::duration<double>(HEADLESS_FRAME));
    }
    if (CloudCopyPending()) engine::trace::Emit("cloud", {{"step", "write"}, {"quit_before", "open"}});
}

int AppRun::Finish() {
    // However the run ends, the app leaves as it would for the background, so what is
    // only in memory (coins picked up in play) is saved.
    engine::trace::Emit("app", {{"value", "quit"}});
    engine->BroadcastAppPause(true);
    WaitForCloudCopy();
    int exitCode = 0;
    if (!options.screenshot.empty()) {
        render->DrawFrame();
        std::string error;
        if (!display.SaveScreenshot(options.screenshot, &error)) {
            engine::log::Error(error);
            exitCode = 1;
        }
    }
    if (engine::trace::WriteFailed()) exitCode = 1;
    return exitCode == 0 ? engine->ExitCode() : exitCode;
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: one frame per display refresh, the run ending with the page.
AppRun* browserRun = nullptr;

void BrowserStep() {
    if (!browserRun || browserRun->Frame(false)) return;
    emscripten_cancel_main_loop();
    browserRun->Finish();
    delete browserRun;
    browserRun = nullptr;
}

void BrowserFrame(void*) { BrowserStep(); }
#endif
}  // namespace

int RunApp(const CommandLine& options) {
    auto run = std::make_unique<AppRun>(options);
    if (std::string problem = run->Start(); !problem.empty()) return Fail(problem);
#ifdef __EMSCRIPTEN__
    browserRun = run.release();
    emscripten_set_main_loop_arg(BrowserFrame, nullptr, 0, false);
    return 0;
#else
    while (run->Frame(true)) {
    }
    return run->Finish();
#endif
}

}  // namespace moonhop

#ifdef __EMSCRIPTEN__
// Called by the page (scripts/web/shell.html).
extern "C" {
/// A hidden page gets no more animation frames, and a phone may discard it at any moment: the
/// move to the background goes through the same event a desktop window sends, and one frame
/// runs at once to act on it (save, audio paused). The return is heard on the next frame.
EMSCRIPTEN_KEEPALIVE void moonhop_page_hidden(int hidden) {
    engine::PushAppEvent(hidden != 0);
    if (hidden) moonhop::BrowserStep();
}

/// The browser's back (a phone's back gesture) as the game's back key.
EMSCRIPTEN_KEEPALIVE void moonhop_back() {
    engine::PushKeyEvent(engine::Key::Back, true);
    engine::PushKeyEvent(engine::Key::Back, false);
}
}
#endif
