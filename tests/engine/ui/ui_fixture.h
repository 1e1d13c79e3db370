#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input_driver.h"
#include "engine/input/input_script.h"
#include "engine/input/platform_session.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device_screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_builder.h"

namespace uitest {

/// A headless engine with real input (scripted touches through the platform queue), an
/// event system and one overlay canvas on a screen of the given size.
class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(engine::Vec2 screen = {1080, 1920}) : screenPixels(screen) {
        engine::ScreenMetrics metrics;
        metrics.pixels = screen;
        engine::DeviceScreen::Set(metrics);
    }
    ~UiFixture() override { engine::DeviceScreen::Reset(); }

    void SetUp() override {
        ASSERT_TRUE(platform.Ok()) << platform.Error();
        eventSystem = &engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        canvas = &engine::ui::CreateCanvas("Canvas");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    static int64_t Frame() { return engine::Time::FrameCount(); }

    /// A script line for a finger at `frame` frames from now.
    std::string Finger(int inFrames, const char* phase, float x, float y, int finger = 0) const {
        return "{\"frame\":" + std::to_string(Frame() + inFrames) + ",\"finger\":" + std::to_string(finger) +
               ",\"phase\":\"" + phase + "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}\n";
    }
    /// Replays `lines` from the next frame on, through the real platform event path.
    void Play(const std::string& lines) {
        std::string error;
        ASSERT_TRUE(script.Parse(lines, &error)) << error;
        driver.SetScript(&script);
    }
    /// A tap (down, then up two frames later) at a screen pixel; runs the frames.
    void Tap(float x, float y) {
        Play(Finger(1, "began", x, y) + Finger(3, "ended", x, y));
        Frames(5);
    }

    engine::Vec2 screenPixels;
    engine::PlatformSession platform{true};
    engine::Engine engine;
    engine::InputDriver driver{engine, [this] { return screenPixels; }, [this] { return screenPixels; }};
    engine::InputScript script;
    engine::EventSystem* eventSystem = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
