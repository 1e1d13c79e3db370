// Drawing frames offscreen at the reference 1080×1920 in the software renderer: 300 sprites
// (96 px, drawn at their own size; tinted, mirrored, rotated or not) over a baked full-screen
// gradient, as a busy play-field frame would be, beside its peer, a bare SDL loop drawing the
// same sprites straight (ratio printed); tinted labels; the blur laid over it; and the real
// game played by the built-in player and drawn every frame (target: 60 frames/s or more,
// and at most 15 MB of pixels uploaded in its 300 frames, start-up included).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/fresh_folder.h"
#include "bench/headless_game.h"
#include "bench/peer_report.h"
#include "engine/input/input_driver.h"
#include "engine/input/platform_session.h"
#include "frontend/autoplay/auto_player.h"
#include "frontend/scenes/scenes.h"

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

// Every scene is built from this count, and a test that wants fewer sprites cuts the list down
// afterwards.
constexpr int SPRITES = 300;
constexpr int SPRITE_PIXELS = 96;

/// Where and how each sprite is drawn, drawn from one seed so every scene shows the same.
struct SpriteLook {
    engine::Vec2 at;
    float rotation = 0;
    bool flipX = false;
    engine::Color color = engine::Color::White();
    int order = 0;
};

// Calls with equal arguments give equal lists, which is what lets the engine and the bare SDL loop
// draw the same sprites. A rotation or a tint takes extra numbers from the generator, so changing
// those arguments also shifts the places of later sprites.
std::vector<SpriteLook> Looks(int rotatedEvery, bool tinted, bool mirrored) {
    std::vector<SpriteLook> looks(SPRITES);
    engine::Rng rng(7);
    for (int i = 0; i < SPRITES; ++i) {
        SpriteLook& l = looks[static_cast<size_t>(i)];
        l.at = {rng.Range(-5.0f, 5.0f), rng.Range(-9.0f, 9.0f)};
        // The test for a positive step keeps the remainder from dividing by zero. With 10, sprites
        // 0, 10, 20 and so on up to 290 are turned, 30 in all.
        if (rotatedEvery > 0 && i % rotatedEvery == 0) l.rotation = rng.Range(0.0f, 360.0f);
        l.flipX = mirrored && i % 2 == 0;
        // Alpha 0.9 makes tinted sprites see-through, so they must be blended with whatever lies
        // beneath them.
        if (tinted) l.color = engine::Color(rng.Range(0.3f, 1.0f), rng.Range(0.3f, 1.0f), 1, 0.9f);
        // Orders run 0 to 6 over and over, so neighbours in the list are not neighbours in drawing
        // order and each side has to sort them.
        l.order = i % 7;
    }
    return looks;
}

void OpenHeadless(engine::Display& display) {
    // The last argument 0 keeps a video driver already chosen in the environment. The variable
    // must be set before the display is opened.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::DisplayOptions options;
    options.headless = true;
    std::string error;
    // Without a display there is nothing to time, so the whole program stops here rather than
    // reporting empty figures.
    if (!display.Open(options, &error)) std::abort();
}

// Members are destroyed in reverse order, the render system first, then the engine, then the
// display it draws to. Keep the declarations in this order, since the render system is built on
// the other two.
struct Scene {
    engine::Display display;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Camera* camera = nullptr;

    explicit Scene(int rotatedEvery, bool tinted = true, bool mirrored = true, int sprites = SPRITES) {
        OpenHeadless(display);
        engine = std::make_unique<engine::Engine>();
        render = std::make_unique<engine::RenderSystem>(*engine, display);
        // The benchmarks that use a Scene call DrawFrame themselves and never step the engine, so
        // their timing covers drawing alone.
        render->SetDrawEveryFrame(false);
        auto& cam = engine::GameObject::Create("Main Camera");
        camera = &cam.AddComponent<engine::Camera>();
        auto& sky = engine::GameObject::Create("Sky");
        auto& gradient = sky.AddComponent<engine::ShapeRenderer>();
        gradient.sortingLayer = engine::SortingLayer::Background;
        // At 100 pixels a unit, the scale the bare SDL loop uses, 10.8 by 19.2 units cover the
        // full 1080 by 1920 frame.
        gradient.SetVerticalGradient({10.8f, 19.2f}, engine::Color(0.1f, 0.2f, 0.5f), engine::Color(0.5f, 0.2f, 0.4f));

        // Opaque white pixels show each tint exactly as given. One texture serves all the sprites.
        std::vector<uint8_t> px(SPRITE_PIXELS * SPRITE_PIXELS * 4, 255);
        auto sprite =
            engine::Sprite::FromTexture(engine::Texture::FromPixels(SPRITE_PIXELS, SPRITE_PIXELS, px.data(), "sprite"));
        std::vector<SpriteLook> looks = Looks(rotatedEvery, tinted, mirrored);
        // The full list is made first and then cut, so the sprites that remain look the same
        // whatever the count. A count of 0 leaves only the background; one above SPRITES would add
        // default sprites at the centre.
        looks.resize(static_cast<size_t>(sprites));
        for (const SpriteLook& look : looks) {
            auto& o = engine::GameObject::Create("s");
            o.transform().SetPosition({look.at.x, look.at.y, 0});
            o.transform().SetRotation(look.rotation);
            auto& r = o.AddComponent<engine::SpriteRenderer>();
            r.sprite = sprite;
            r.flipX = look.flipX;
            r.color = look.color;
            r.sortingOrder = look.order;
        }
    }
    // The scenes are emptied in the destructor's body, while the engine, render system and display
    // are all still alive.
    ~Scene() { engine->Scenes().UnloadAll(); }
};

// Args: rotate every n-th sprite (0 = none), tint them all, mirror every other one.
void BM_Render300Sprites(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    for (auto _ : state) scene.render->DrawFrame();
    // Read once after the loop, so the counter describes the last frame drawn and is not a sum
    // over the run.
    state.counters["draw_calls"] = scene.render->LastDrawCalls();
}
// The peer: the same frame written straight against SDL's renderer — a stretched gradient
// texture, then each sprite with its colour and alpha modulation, flipped and turned by the
// renderer, in drawing order.
void BareSdlFrames(benchmark::State& state, int sprites) {
    // The renderer comes from the same display set-up as the engine's scenes, so both sides draw
    // with the same kind of renderer at the same size.
    engine::Display display;
    OpenHeadless(display);
    SDL_Renderer* renderer = display.Renderer();
    // Two ARGB pixels, one above the other, carry the colours given to the Scene's gradient: 0.1
    // of 255 rounds to 0x1A, 0.2 gives 0x33 and 0.5 rounds to 0x80.
    Uint32 sky[2] = {0xFF1A3380u, 0xFF803366u};
    SDL_Texture* gradient = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 2);
    SDL_UpdateTexture(gradient, nullptr, sky, 4);
    // Linear scaling turns the two stretched pixels into a smooth ramp; nearest-pixel scaling
    // would show two flat bands.
    SDL_SetTextureScaleMode(gradient, SDL_ScaleModeLinear);
    std::vector<Uint32> white(SPRITE_PIXELS * SPRITE_PIXELS, 0xFFFFFFFFu);
    SDL_Texture* sprite =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, SPRITE_PIXELS, SPRITE_PIXELS);
    // The last argument is the length of one row in bytes, 96 × 4 = 384.
    SDL_UpdateTexture(sprite, nullptr, white.data(), SPRITE_PIXELS * 4);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    std::vector<SpriteLook> looks = Looks(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    looks.resize(static_cast<size_t>(sprites));
    // Sorting is done once before the timed loop, so the frames pay nothing for it. A stable sort
    // keeps sprites of equal order in the order they were generated.
    std::stable_sort(looks.begin(), looks.end(),
                     [](const SpriteLook& a, const SpriteLook& b) { return a.order < b.order; });
    // Adding a half rounds to the nearest step instead of cutting down; 1.0 becomes 255.5 and is
    // cut to 255, so it still fits the byte.
    auto channel = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 23, 33, 69, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, gradient, nullptr, nullptr);
        for (const SpriteLook& l : looks) {
            // World units become pixels at 100 a unit from the centre (540, 960), with y turned
            // over because SDL counts downwards. Half the sprite is taken off to reach its corner:
            // a sprite at (5, 9) gets x = 540 + 500 - 48 = 992 and y = 960 - 900 - 48 = 12.
            SDL_FRect dst{540.0f + l.at.x * 100.0f - SPRITE_PIXELS / 2.0f,
                          960.0f - l.at.y * 100.0f - SPRITE_PIXELS / 2.0f, SPRITE_PIXELS, SPRITE_PIXELS};
            SDL_SetTextureColorMod(sprite, channel(l.color.r), channel(l.color.g), channel(l.color.b));
            SDL_SetTextureAlphaMod(sprite, channel(l.color.a));
            // SDL turns clockwise for positive angles, hence the minus sign, and a null centre
            // turns the sprite about its middle.
            SDL_RenderCopyExF(renderer, sprite, nullptr, &dst, -l.rotation, nullptr,
                              l.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
    }
    // The textures belong to the display's renderer, so they are released while the display still
    // exists.
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(gradient);
}
void BM_BareSdl300Sprites(benchmark::State& state) { BareSdlFrames(state, SPRITES); }
// Argument names and values become part of each run's name, and main pairs runs by those full
// names. Changing them here means changing them there too.
BENCHMARK(BM_BareSdl300Sprites)
    ->Args({0, 0, 0})
    ->Args({0, 1, 1})
    ->Args({10, 1, 1})
    ->ArgNames({"rotated_every", "tinted", "mirrored"})
    ->Unit(benchmark::kMillisecond);

// The runs with only mirroring or only tinting have no bare SDL partner; they show what each adds
// to the plain case.
BENCHMARK(BM_Render300Sprites)
    ->Args({0, 0, 0})
    ->Args({0, 0, 1})
    ->Args({0, 1, 0})
    ->Args({0, 1, 1})
    ->Args({10, 1, 1})
    ->ArgNames({"rotated_every", "tinted", "mirrored"})
    ->Unit(benchmark::kMillisecond);

// The background alone, ours and bare.
void BM_RenderBackground(benchmark::State& state) {
    Scene scene(0, false, false, 0);
    for (auto _ : state) scene.render->DrawFrame();
}
BENCHMARK(BM_RenderBackground)
    ->Args({0, 0, 0})
    ->ArgNames({"rotated_every", "tinted", "mirrored"})
    ->Unit(benchmark::kMillisecond);
void BM_BareSdlBackground(benchmark::State& state) { BareSdlFrames(state, 0); }
// BareSdlFrames reads three arguments even when it draws no sprites, so they must be given here.
BENCHMARK(BM_BareSdlBackground)
    ->Args({0, 0, 0})
    ->ArgNames({"rotated_every", "tinted", "mirrored"})
    ->Unit(benchmark::kMillisecond);

// The untinted 300-sprite frame plus twenty tinted 800×100 labels (text images), their tint
// held steady (baked after a few frames) or fading every frame (modulated).
void BM_RenderTintedLabels(benchmark::State& state) {
    Scene scene(0, false, false);
    std::vector<engine::SpriteRenderer*> labels;
    // The pixels are shared but each label gets its own texture, as separate text images would.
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
            // Alpha steps down by 0.01 from 0.8 to about 0.5 and then jumps back, so it differs
            // from the previous frame's value on every frame.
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

// The real game scene, played by the built-in player from the lobby on, drawn every frame.
void BM_RenderRealGame(benchmark::State& state) {
    bench::FreshFolder data;
    engine::Display display;
    OpenHeadless(display);
    // The counter is read before the engine exists and again after the run, so the difference
    // holds this run's uploads, start-up included, and none from benchmarks run earlier.
    uint64_t uploadedBefore = engine::Texture::UploadedBytes();
    {
        engine::PlatformSession platform{true};
        engine::Engine engine;
        engine::InputDriver input{engine,
                                  [] {
                                      return engine::Vec2{1080, 1920};
                                  },
                                  [] {
                                      return engine::Vec2{1080, 1920};
                                  }};
        engine::RenderSystem render(engine, display);
        render.SetDrawEveryFrame(true);
        moonhop::bench::LoadGame(engine, moonhop::bench::HeadlessLaunch(data.String()), moonhop::GAME_SCENE);
        // This frame runs before the timed loop, so its time is left out, yet its uploads are
        // counted.
        engine.Frame(1.0 / 60);
        engine::GameObject::Create("AutoPlayer").AddComponent<moonhop::AutoPlayer>();
        for (auto _ : state) engine.Frame(1.0 / 60);
        // The scenes go while the renderer, input and platform session are still alive; the end of
        // the block then destroys those before the display.
        engine.Scenes().UnloadAll();
    }
    state.SetItemsProcessed(state.iterations());  // frames
    double uploaded = static_cast<double>(engine::Texture::UploadedBytes() - uploadedBefore) / 1e6;
    state.counters["uploaded_MB"] = uploaded;
    bench::Record({.name = "texture bytes uploaded in the real game's first 300 drawn frames",
                   .ours = uploaded,
                   .unit = "MB",
                   .goal = 15,
                   .how = "engine's upload counter, start-up included"});
}
// The fixed count makes the upload total comparable between runs. It also adds "/iterations:300"
// to the run's name, which main looks up.
BENCHMARK(BM_RenderRealGame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string how = "software renderer, 1080x1920 offscreen, CPU time, runs interleaved, median of 5";
    bench::PeerPairs().push_back({"BM_Render300Sprites/rotated_every:0/tinted:0/mirrored:0",
                                  "BM_BareSdl300Sprites/rotated_every:0/tinted:0/mirrored:0",
                                  {.name = "renderer vs bare SDL, 300 untinted sprites over the background",
                                   .unit = "us",
                                   .goalOn = bench::GoalOn::Ratio,
                                   .goal = 1.0,
                                   .how = how}});
    bench::PeerPairs().push_back({"BM_RenderBackground/rotated_every:0/tinted:0/mirrored:0",
                                  "BM_BareSdlBackground/rotated_every:0/tinted:0/mirrored:0",
                                  {.name = "renderer vs bare SDL, the background alone",
                                   .unit = "us",
                                   .goalOn = bench::GoalOn::Ratio,
                                   .goal = 1.0,
                                   .how = how}});
    // These pairs carry an empty record, so no name or goal is set for them here.
    for (const char* args : {"rotated_every:0/tinted:1/mirrored:1", "rotated_every:10/tinted:1/mirrored:1"}) {
        bench::PeerPairs().push_back(
            {std::string("BM_Render300Sprites/") + args, std::string("BM_BareSdl300Sprites/") + args, {}});
    }
    return bench::RunWithPeers(argc, argv, [](const bench::PeerReporter& runs) {
        // CPU time: the drawing is this thread's alone, whatever else the machine runs.
        double microseconds = runs.MedianCpuOf("BM_RenderRealGame/iterations:300");
        // Without a positive time there is nothing to record, and the division below would have no
        // meaning.
        if (microseconds <= 0) return;
        // The goal is a lower bound, so atMost is false. At 16,667 microseconds a frame, 1e6 /
        // 16,667 gives about 60 frames/s.
        bench::Record({.name = "real game drawn in software, 1080x1920, first 300 frames",
                       .ours = 1e6 / microseconds,
                       .unit = "frames/s",
                       .atMost = false,
                       .goal = 60,
                       .how = "built-in player from the lobby, every frame drawn, CPU time, median of 5"});
    });
}
