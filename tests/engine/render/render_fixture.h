#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace moonhop::testing {

/// A headless engine with an offscreen frame of the given size, a render system and a main
/// camera at the origin; Pixel() reads back what the last DrawFrame put on screen.
class RenderFixture {
public:
    explicit RenderFixture(int width = 1080, int height = 1920) {
        engine::DisplayOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        std::string error;
        opened = display.Open(options, &error);
        EXPECT_TRUE(opened) << error;
        render = std::make_unique<engine::RenderSystem>(engine, display);
        render->SetDrawEveryFrame(false);
        auto& camObject = engine::GameObject::Create("Main Camera");
        camObject.SetTag("MainCamera");
        camObject.transform().SetPosition({0, 0, -10});
        camera = &camObject.AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
        camera->clearColor = engine::Color::Black();
    }
    ~RenderFixture() { engine.Scenes().UnloadAll(); }

    void Frame() { engine.Frame(1.0 / 60); }
    void Draw() { render->DrawFrame(); }
    /// Screen pixel colour of the last frame.
    engine::Color Pixel(int x, int y) const;

    engine::Display display;
    bool opened = false;
    engine::Engine engine;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Camera* camera = nullptr;
};

/// Colours equal within a channel tolerance (0..1).
::testing::AssertionResult ColorNear(engine::Color actual, engine::Color expected, float tolerance = 0.02f);

}  // namespace moonhop::testing
