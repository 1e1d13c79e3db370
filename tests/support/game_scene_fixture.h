#pragma once
// The game scene as the binary runs it headless: a real display, renderer and input driver,
// settings in a temporary data folder, the assets of the build. Touches travel the platform's
// event path, exactly as a finger's would. What the game does from then on is kept in `trace`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/asset_archive.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input_driver.h"
#include "engine/input/input_script.h"
#include "engine/input/platform_session.h"
#include "engine/net/reachability.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device_screen.h"
#include "engine/ui/rect_transform.h"
#include "frontend/scenes/scenes.h"
#include "frontend/splash/publisher_bridge.h"
#include "frontend/splash/splash_scene.h"
#include "game/game_manager/game_manager.h"
#include "game/look/fader.h"
#include "platform/fake/fake_host_activity.h"
#include "playfield/pools/object_pool_manager.h"
#include "support/temp_dir.h"

namespace moonhop::testing {

using engine::Vec2;

class GameSceneTest : public ::testing::Test {
protected:
    /// At the 1080x1920 reference the camera shows 19.2 units over 1920 pixels.
    static constexpr float PIXELS_PER_UNIT = 100.0f;
    /// Where a launching finger goes down.
    static constexpr Vec2 ANCHOR{540, 1200};

    explicit GameSceneTest(Vec2 screen = {1080, 1920}, int language = 0)
        : screenPixels(screen), startLanguage(language) {}

    void SetUp() override {
        ASSERT_TRUE(platform.Ok()) << platform.Error();
        engine::ScreenMetrics metrics;
        metrics.pixels = screenPixels;
        if (screenDpi > 0) metrics.dpi = screenDpi;
        engine::DeviceScreen::Set(metrics);
        previousStore = engine::Prefs::Install(&settings);
        engine::Prefs::SetInt(GameManager::USER_LANGUAGE, startLanguage);
        engine::DisplayOptions options;
        options.headless = true;
        options.width = static_cast<int>(screenPixels.x);
        options.height = static_cast<int>(screenPixels.y);
        std::string error;
        ASSERT_TRUE(display.Open(options, &error)) << error;
        render = std::make_unique<engine::RenderSystem>(engine, display);
        render->SetDrawEveryFrame(false);  // as the headless binary: draw only for a screenshot
        moonhop::LaunchOptions launch;
        launch.dataDir = data.Path().string();
        launch.assetsDir = MOONHOP_BIN_DIR;
        launch.headless = true;
        launch.offline = !startOnline;
        engine::AssetArchive::SetRoot(launch.assetsDir);
        engine::Reachability::Set(!launch.offline);  // as the binary does
        moonhop::RegisterScenes(engine.Scenes(), launch);
        // As the splash leaves it: the bridge made and the publisher's SDK woken.
        CreatePublisherBridge();
        SplashScene::OnSplashEnded.Raise();
        engine.Scenes().LoadScene(moonhop::GAME_SCENE);
        Frames(3);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        // An online start offers the daily reward; tests of other things go on as a player who
        // has closed it.
        if (startOnline) {
            if (auto* popup = engine::FindObject("DailyReward")) engine::Destroy(popup);
            Frames(1);
        }
        for (auto* canvas : engine::Canvas::Sorted()) {
            if (canvas->Object().Name() == "UICanvas") uiCanvas = canvas;
        }
        ASSERT_NE(uiCanvas, nullptr);
        engine::trace::SetCapture(&trace);
    }
    void TearDown() override {
        engine::trace::SetCapture(nullptr);
        render.reset();
        engine::Prefs::Install(previousStore);
        engine::DeviceScreen::Reset();
        engine::Reachability::Set(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    /// Runs frames until the object pools have made their copies (one a frame at start).
    bool WaitForPools() {
        auto* pools = ObjectPoolManager::Instance();
        for (int i = 0; i < 300 && pools && !pools->IsBuilt(); ++i) Frames(1);
        return pools && pools->IsBuilt();
    }
    /// Runs frames until the fader is done (its cover blocks every touch while it plays).
    bool WaitForFader(int maxFrames = 300) {
        for (int i = 0; i < maxFrames && gm->fader->isPlaying; ++i) Frames(1);
        return !gm->fader->isPlaying;
    }
    /// How many times `text` occurs in the trace.
    int Count(const std::string& text) const {
        int n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1)) ++n;
        return n;
    }
    /// One line of scripted input, `inFrames` frames from now.
    static std::string Finger(int inFrames, const char* phase, Vec2 p, int finger = 0) {
        return "{\"frame\":" + std::to_string(engine::Time::FrameCount() + inFrames) +
               ",\"finger\":" + std::to_string(finger) + ",\"phase\":\"" + phase + "\",\"x\":" + std::to_string(p.x) +
               ",\"y\":" + std::to_string(p.y) + "}\n";
    }
    /// Replays `lines` (frames counted from now) while running `frames` frames.
    void Play(const std::string& lines, int frames) {
        std::string error;
        ASSERT_TRUE(script.Parse(lines, &error)) << error;
        driver.SetScript(&script);
        Frames(frames);
    }
    /// The screen point a drag from `anchor` ends at to aim along `dir` (world, unit length)
    /// with a drag of `units` world units: the jump goes from the finger back to the anchor.
    static Vec2 DragEnd(Vec2 anchor, Vec2 dir, float units) {
        return {anchor.x - dir.x * units * PIXELS_PER_UNIT, anchor.y + dir.y * units * PIXELS_PER_UNIT};
    }
    /// Press at the anchor, drag along `dir` by `units`, hold a little and let go; the default
    /// leaves the start of a stage straight up.
    void Launch(Vec2 dir = {0, 1}, float units = 1.2f) {
        const Vec2 end = DragEnd(ANCHOR, dir, units);
        Play(Finger(1, "began", ANCHOR) + Finger(3, "moved", end) + Finger(6, "ended", end), 8);
    }
    /// Taps the middle of a control through the platform's touch events.
    void Tap(engine::GameObject& control) {
        auto* canvas = control.GetComponentInParent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        Vec2 at = canvas->WorldToScreen(control.GetComponent<engine::RectTransform>()->WorldCenter());
        Play(Finger(1, "began", at) + Finger(3, "ended", at), 5);
    }
    engine::GameObject& Root(UIState state) { return *gm->toggleUI[static_cast<size_t>(state)].Get(); }
    engine::GameObject& Control(UIState state, const char* path) {
        engine::GameObject* found = Root(state).FindDescendant(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : Root(state);
    }
    int ActiveRoots() const {
        int n = 0;
        for (auto& root : gm->toggleUI) n += root.Get() && root->ActiveSelf() ? 1 : 0;
        return n;
    }
    /// Saves the screen when a folder for screenshots is given.
    void Snapshot(const std::string& name) {
        const char* folder = std::getenv("MOONHOP_SCREENSHOT_DIR");
        if (!folder || !*folder) return;
        render->DrawFrame();
        std::filesystem::create_directories(folder);
        std::string error;
        EXPECT_TRUE(display.SaveScreenshot((std::filesystem::path(folder) / (name + ".png")).string(), &error))
            << error;
    }

    Vec2 screenPixels;
    int startLanguage;
    /// The screen's density; 0 keeps the device screen's default.
    float screenDpi = 0;
    /// Offline by default, as a headless run with no network; tests of online start-up set it.
    bool startOnline = false;
    moonhop::testing::TempDir data;
    engine::KeyValueStore settings{data.Path() / "settings.json"};
    engine::KeyValueStore* previousStore = nullptr;
    engine::PlatformSession platform{true};
    engine::Display display;
    FakeHostActivity host;  // outlives the engine, whose shutdown still reports to it
    engine::Engine engine;
    engine::InputDriver driver{engine, [this] { return screenPixels; }, [this] { return screenPixels; }};
    engine::InputScript script;
    std::unique_ptr<engine::RenderSystem> render;
    GameManager* gm = nullptr;
    engine::Canvas* uiCanvas = nullptr;
    std::string trace;
};

}  // namespace moonhop::testing
