// One frame of play on the real game scene, headless and undrawn: a four-pattern course
// (stage 31), the frog in flight, every component and the physics step. Target: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/fresh_folder.h"
#include "bench/headless_game.h"
#include "engine/core/engine.h"
#include "frontend/scenes/scenes.h"
#include "game/game_manager/game_manager.h"
#include "playfield/frog/frog.h"

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int STAGE = 31;

/// Starts the stage and launches the frog into it; null if play did not begin.
moonhop::Frog* PutFrogInPlay(engine::Engine& engine, moonhop::GameManager& gm) {
    gm.Progress().SetCurrStage(STAGE);
    gm.SetStateByIdx(static_cast<int>(moonhop::PlayerState::READY));
    engine.Frame(FRAME);
    auto* frog = dynamic_cast<moonhop::Frog*>(gm.frog);
    if (!frog) return nullptr;
    gm.FrogFirstFire();
    frog->Body()->SetSimulated(true);
    return gm._playerState == moonhop::PlayerState::PLAYING ? frog : nullptr;
}

void BM_FrameOfPlay(benchmark::State& state) {
    bench::FreshFolder data;  // saves are written and timed, as in play
    engine::Engine engine;
    moonhop::bench::LoadGame(engine, moonhop::bench::HeadlessLaunch(data.String()), moonhop::GAME_SCENE);
    for (int i = 0; i < 120; ++i) engine.Frame(FRAME);  // pools built, progress loaded
    auto* gm = moonhop::GameManager::Instance();
    moonhop::Frog* frog = gm ? PutFrogInPlay(engine, *gm) : nullptr;
    if (!frog) {
        state.SkipWithError("the frog could not be put into play");
        return;
    }
    int frame = 0;
    int restarts = 0;
    for (auto _ : state) {
        // A death or a clear would go on to time game-over or ending frames: start over, untimed.
        if (gm->_playerState != moonhop::PlayerState::PLAYING) {
            state.PauseTiming();
            frog = PutFrogInPlay(engine, *gm);
            ++restarts;
            state.ResumeTiming();
            if (!frog) {
                state.SkipWithError("the frog could not be put back into play");
                break;
            }
        }
        // Keep the frog in the air, bouncing between the walls, whatever the course does.
        if (frame++ % 45 == 0) frog->Jump({frame % 90 == 1 ? 0.6f : -0.6f, 0.8f}, 18, false, {});
        engine.Frame(FRAME);
    }
    state.counters["patterns"] = static_cast<double>(gm->Course().PatternsInstant().size());
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_FrameOfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
