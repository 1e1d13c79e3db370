// The soak: the built-in player on the real game scene, headless and undrawn, through many
// stages for several seeds, each on a fresh data folder. For every seed it prints the stages,
// deaths and frames, and the memory in use (heap and resident) at two stages, so a leak of a
// few hundred bytes a stage shows. Run by scripts/soak.sh; not a test (it takes minutes).
//   soak [STAGES [SEEDS [MEASURE_FROM]]]     default: 500 stages, 10 seeds, from stage 100
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/fresh_folder.h"
#include "bench/headless_game.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/input/input_driver.h"
#include "engine/input/platform_session.h"
#include "engine/storage/key_value_store.h"
#include "frontend/autoplay/auto_player.h"

namespace {

struct Memory {
    double heapKb = 0, residentKb = 0;
};

Memory Measure() {
    Memory m;
    m.heapKb = static_cast<double>(mallinfo2().uordblks) / 1024.0;
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    m.residentKb = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
    return m;
}

// A stage that takes longer than this many frames means the player is caught somewhere.
constexpr int64_t FRAMES_PER_STAGE_LIMIT = 60 * 60 * 10;

int Soak(uint64_t seed, int stages, int measureFrom) {
    // A fresh folder per run, removed after it: soaks run side by side never share one.
    const ::bench::FreshFolder folder;
    const std::filesystem::path data = folder.String();
    engine::random::SeedAll(seed);
    engine::KeyValueStore settings(data / "settings.json");
    engine::Prefs::Install(&settings);
    int exitCode = 0;
    {
        engine::Engine engine;
        engine::InputDriver input{engine,
                                  [] {
                                      return engine::Vec2{1080, 1920};
                                  },
                                  [] {
                                      return engine::Vec2{1080, 1920};
                                  }};
        moonhop::LaunchOptions launch = moonhop::bench::HeadlessLaunch(data);
        launch.autoplay = true;
        launch.stages = stages;
        moonhop::bench::LoadGame(engine, launch, moonhop::SPLASH_SCENE);
        Memory from, to;
        int seen = 0;
        const moonhop::AutoPlayer* player = nullptr;
        int64_t lastClear = 0;
        while (!engine.QuitRequested()) {
            engine.Frame(1.0 / 60);
            if (!player) {
                auto* object = engine::FindObject("AutoPlayer");  // made with the game scene
                player = object ? object->GetComponent<moonhop::AutoPlayer>() : nullptr;
                continue;
            }
            const int cleared = player->Result().stages;
            if (cleared != seen) {
                seen = cleared;
                lastClear = engine.Clock().frameCount;
                if (seen == measureFrom) from = Measure();
            }
            if (engine.Clock().frameCount - lastClear > FRAMES_PER_STAGE_LIMIT) {
                std::fprintf(stderr, "soak: seed %llu: no clear for %lld frames after stage %d\n",
                             static_cast<unsigned long long>(seed), static_cast<long long>(FRAMES_PER_STAGE_LIMIT),
                             seen);
                exitCode = 1;
                break;
            }
        }
        to = Measure();
        const auto& r = player ? player->Result() : moonhop::AutoPlayer::Summary{};
        if (engine.ExitCode() != 0) exitCode = engine.ExitCode();
        std::printf(
            "seed %2llu: %4d stages %4d deaths %9lld frames | heap at stage %d %8.0f KB, at stage %d %8.0f KB "
            "(%+.1f KB) | resident %8.0f KB -> %8.0f KB (%+.1f KB)\n",
            static_cast<unsigned long long>(seed), r.stages, r.deaths, static_cast<long long>(r.frames), measureFrom,
            from.heapKb, r.stages, to.heapKb, to.heapKb - from.heapKb, from.residentKb, to.residentKb,
            to.residentKb - from.residentKb);
        std::fflush(stdout);
    }
    engine::Prefs::Install(nullptr);
    std::filesystem::remove_all(data);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const int stages = argc > 1 ? std::atoi(argv[1]) : 500;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 10;
    const int measureFrom = argc > 3 ? std::atoi(argv[3]) : 100;
    engine::PlatformSession platform{true};
    int failures = 0;
    for (int seed = 1; seed <= seeds; ++seed) failures += Soak(static_cast<uint64_t>(seed), stages, measureFrom) != 0;
    return failures == 0 ? 0 : 1;
}
