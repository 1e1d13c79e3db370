// Headless frames per second of the built-in player on the real game scene, undrawn, from
// the lobby through stage after stage, its saves written to a folder on disk. Target: at least
// 150,000 frames of 1/60 s a second of real time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "bench/fresh_folder.h"
#include "bench/headless_game.h"
#include "bench/peer_report.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input_driver.h"
#include "engine/input/platform_session.h"
#include "frontend/autoplay/auto_player.h"

namespace {

void BM_AutoplayFrames(benchmark::State& state) {
    bench::FreshFolder data;  // saves are written and timed, as in play
    engine::PlatformSession platform{true};
    engine::Engine engine;
    // The player's touches travel the platform's event queue, which this driver drains.
    engine::InputDriver input{engine, [] { return engine::Vec2{1080, 1920}; }, [] { return engine::Vec2{1080, 1920}; }};
    moonhop::bench::LoadGame(engine, moonhop::bench::HeadlessLaunch(data.String()), moonhop::GAME_SCENE);
    engine.Frame(1.0 / 60);
    auto& player = engine::GameObject::Create("AutoPlayer").AddComponent<moonhop::AutoPlayer>();
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations());  // frames
    state.counters["stages"] = player.Result().stages;
}
BENCHMARK(BM_AutoplayFrames)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithPeers(argc, argv, [](const bench::PeerReporter& runs) {
        double microseconds = runs.MedianOf("BM_AutoplayFrames/iterations:6000");
        if (microseconds <= 0) return;
        // Real time, the saves' waits on the disk included; the CPU time beside it tells how
        // much of it was the machine's load and the disk.
        char how[160];
        std::snprintf(how, sizeof how,
                      "6000 frames from the lobby, real time, median of 5 runs (CPU time: %.0f frames/s)",
                      1e6 / runs.MedianCpuOf("BM_AutoplayFrames/iterations:6000"));
        bench::Record({.name = "headless autoplay, bench_autoplay (data folder on disk)",
                       .ours = 1e6 / microseconds,
                       .unit = "frames/s",
                       .atMost = false,
                       .goal = 150000,
                       .how = how});
    });
}
