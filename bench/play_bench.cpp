// One frame of play on the real game scene, headless and undrawn: a four-pattern course
// (stage 31), the frog in flight, every component and the physics step. Target: under 0.5 ms.
#include <benchmark/benchmark.h>

#include "engine/assets/asset_archive.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "frontend/launch_options.h"
#include "frontend/scenes/scenes.h"
#include "game/game_manager/game_manager.h"
#include "playfield/frog/frog.h"

namespace {

void BM_FrameOfPlay(benchmark::State& state) {
    engine::Engine engine;
    moonhop::LaunchOptions launch;
    launch.assetsDir = MOONHOP_BIN_DIR;
    launch.dataDir = "/tmp/moonhop_bench_play";
    launch.headless = true;
    launch.offline = true;
    engine::AssetArchive::SetRoot(launch.assetsDir);
    moonhop::RegisterScenes(engine.Scenes(), launch);
    engine.Scenes().LoadScene(moonhop::GAME_SCENE);
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);  // pools built, progress loaded
    auto* gm = moonhop::GameManager::Instance();
    auto* frog = gm ? dynamic_cast<moonhop::Frog*>(gm->frog) : nullptr;
    if (!frog) {
        state.SkipWithError("the game scene has no frog");
        return;
    }
    gm->SetCurrStage(31);
    gm->SetStateByIdx(static_cast<int>(moonhop::PlayerState::READY));
    engine.Frame(1.0 / 60);
    gm->FrogFirstFire();
    frog->Body()->SetSimulated(true);
    int frame = 0;
    for (auto _ : state) {
        // Keep the frog in the air, bouncing between the walls, whatever the course does.
        if (frame++ % 45 == 0) frog->Jump({frame % 90 == 1 ? 0.6f : -0.6f, 0.8f}, 18, false, {});
        engine.Frame(1.0 / 60);
    }
    state.counters["patterns"] = static_cast<double>(gm->PatternsInstant().size());
}
BENCHMARK(BM_FrameOfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
