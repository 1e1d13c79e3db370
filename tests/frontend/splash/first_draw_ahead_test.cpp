// What the splash readies behind the logo is what the game scene's first drawn frame uses: that
// frame uploads nothing more for the sprites readied, and nothing is readied for what does not
// show or for a run that draws nothing.
#include "frontend/splash/first_draw_ahead.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace moonhop {
namespace {

constexpr int SCENE = 1;
constexpr uint64_t REGION_BYTES = 64 * 32 * 4;

/// An atlas page of two regions: a sprite of the left one shows, one of the right one is hidden.
void BuildScene(engine::Scene& /*scene*/) {
    auto& camera = engine::GameObject::Create("Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().orthographicSize = 2;
    auto page = engine::Texture::Solid(128, 32, engine::Color(0.2f, 0.6f, 0.3f, 1), "page");
    auto region = [&](float x) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = page;
        sprite->region = {x, 0, 64, 32};
        return sprite;
    };
    engine::GameObject::Create("Shown").AddComponent<engine::SpriteRenderer>().sprite = region(0);
    auto& hidden = engine::GameObject::Create("Hidden");
    hidden.AddComponent<engine::SpriteRenderer>().sprite = region(64);
    hidden.SetActive(false);
}

struct Uploads {
    uint64_t ahead = 0;
    uint64_t firstFrame = 0;
};

Uploads UploadsOfAPreparedScene(bool drawn) {
    engine::Display display;
    engine::DisplayOptions options;
    options.headless = true;
    options.width = 320;
    options.height = 320;
    std::string error;
    EXPECT_TRUE(display.Open(options, &error)) << error;
    engine::Engine engine;
    engine::RenderSystem render(engine, display);
    render.SetDrawEveryFrame(drawn);
    engine.Scenes().Register(SCENE, "Ahead", BuildScene);
    auto load = engine.Scenes().LoadSceneAsync(SCENE);
    load->allowSceneActivation = false;
    engine.Frame(1.0 / 60);
    Uploads uploads;
    if (!load->Prepared()) {
        ADD_FAILURE() << "the scene was not prepared";
        return uploads;
    }
    uint64_t before = engine::Texture::UploadedBytes();
    PrepareFirstDraw(*load->Prepared());
    uploads.ahead = engine::Texture::UploadedBytes() - before;
    load->allowSceneActivation = true;
    before = engine::Texture::UploadedBytes();
    engine.Frame(1.0 / 60);
    render.DrawFrame();
    uploads.firstFrame = engine::Texture::UploadedBytes() - before;
    engine.Scenes().UnloadAll();
    return uploads;
}

TEST(FirstDrawAhead, TheFirstDrawnFrameFindsTheShownSpriteUploadedAndTheHiddenOneWaits) {
    const Uploads uploads = UploadsOfAPreparedScene(true);
    EXPECT_EQ(uploads.ahead, REGION_BYTES);
    EXPECT_EQ(uploads.firstFrame, 0u);
}

TEST(FirstDrawAhead, ARunThatDrawsNothingReadiesNothing) {
    const Uploads uploads = UploadsOfAPreparedScene(false);
    EXPECT_EQ(uploads.ahead, 0u);
}

}  // namespace
}  // namespace moonhop
