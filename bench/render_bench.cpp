// Drawing frames offscreen at the reference 1080×1920 in the software renderer: 300 sprites
// (96 px, drawn at their own size; tinted, mirrored, rotated or not) over a baked full-screen
// gradient, as a busy play-field frame would be; tinted labels; and the blur laid over it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/blur_effect.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int SPRITES = 300;

struct Scene {
    engine::Display display;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Camera* camera = nullptr;

    explicit Scene(int rotatedEvery, bool tinted = true, bool mirrored = true) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::DisplayOptions options;
        options.headless = true;
        std::string error;
        if (!display.Open(options, &error)) std::abort();
        engine = std::make_unique<engine::Engine>();
        render = std::make_unique<engine::RenderSystem>(*engine, display);
        render->SetDrawEveryFrame(false);
        auto& cam = engine::GameObject::Create("Main Camera");
        camera = &cam.AddComponent<engine::Camera>();
        auto& sky = engine::GameObject::Create("Sky");
        auto& gradient = sky.AddComponent<engine::ShapeRenderer>();
        gradient.sortingLayer = engine::SortingLayer::Background;
        gradient.SetVerticalGradient({10.8f, 19.2f}, engine::Color(0.1f, 0.2f, 0.5f), engine::Color(0.5f, 0.2f, 0.4f));

        std::vector<uint8_t> px(96 * 96 * 4, 255);
        auto sprite = engine::Sprite::FromTexture(engine::Texture::FromPixels(96, 96, px.data(), "sprite"));
        engine::Rng rng(7);
        for (int i = 0; i < SPRITES; ++i) {
            auto& o = engine::GameObject::Create("s");
            o.transform().SetPosition({rng.Range(-5.0f, 5.0f), rng.Range(-9.0f, 9.0f), 0});
            if (rotatedEvery > 0 && i % rotatedEvery == 0) o.transform().SetRotation(rng.Range(0.0f, 360.0f));
            auto& r = o.AddComponent<engine::SpriteRenderer>();
            r.sprite = sprite;
            r.flipX = mirrored && i % 2 == 0;
            if (tinted) r.color = engine::Color(rng.Range(0.3f, 1.0f), rng.Range(0.3f, 1.0f), 1, 0.9f);
            r.sortingOrder = i % 7;
        }
    }
    ~Scene() { engine->Scenes().UnloadAll(); }
};

// Args: rotate every n-th sprite (0 = none), tint them all, mirror every other one.
void BM_Render300Sprites(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    for (auto _ : state) scene.render->DrawFrame();
    state.counters["draw_calls"] = scene.render->LastDrawCalls();
}
BENCHMARK(BM_Render300Sprites)
    ->Args({0, 0, 0})
    ->Args({0, 0, 1})
    ->Args({0, 1, 0})
    ->Args({0, 1, 1})
    ->Args({10, 1, 1})
    ->ArgNames({"rotated_every", "tinted", "mirrored"})
    ->Unit(benchmark::kMillisecond);

// The untinted 300-sprite frame plus twenty tinted 800×100 labels (text images), their tint
// held steady (baked after a few frames) or fading every frame (modulated).
void BM_RenderTintedLabels(benchmark::State& state) {
    Scene scene(0, false, false);
    std::vector<engine::SpriteRenderer*> labels;
    std::vector<uint8_t> px(800 * 100 * 4, 255);
    for (int i = 0; i < 20; ++i) {
        auto& o = engine::GameObject::Create("label");
        o.transform().SetPosition({0, -9.0f + static_cast<float>(i) * 0.9f, 0});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = engine::Sprite::FromTexture(engine::Texture::FromPixels(800, 100, px.data(), "label"));
        r.color = engine::Color(1, 0.9f, 0.3f, 0.8f);
        r.sortingLayer = engine::SortingLayer::UI;
        labels.push_back(&r);
    }
    float alpha = 0.8f;
    for (auto _ : state) {
        if (state.range(0)) {
            alpha = alpha > 0.5f ? alpha - 0.01f : 0.8f;
            for (auto* r : labels) r->color.a = alpha;
        }
        scene.render->DrawFrame();
    }
}
BENCHMARK(BM_RenderTintedLabels)->Arg(0)->Arg(1)->ArgName("fading")->Unit(benchmark::kMillisecond);

// The untinted 300-sprite frame with the camera blur at full strength over it.
void BM_RenderWithBlur(benchmark::State& state) {
    Scene scene(0, false, false);
    scene.camera->Object().AddComponent<engine::BlurEffect>().BlurAtOnce();
    for (auto _ : state) scene.render->DrawFrame();
}
BENCHMARK(BM_RenderWithBlur)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
