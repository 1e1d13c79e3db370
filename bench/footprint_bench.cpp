// What the player feels beyond frame times, each run as the real thing:
// - resident memory of a headless 10-stage autoplay of the real binary (target 55 MB or less;
//   a blank cross-platform app takes 56-65 MB),
// - the binary from start to a built game scene, headless (40 frames: logo, then the game;
//   headless frames do not wait for the logo's real second),
// - the one progress save a stage clear makes: an atomic, flushed write of the record in a
//   fresh folder (target 2 ms on a calm disk),
// - the size of the CJK font the game ships (target 2 MB or less).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/fresh_folder.h"
#include "engine/storage/atomic_file.h"

extern char** environ;

namespace {

const std::string BINARY = std::string(MOONHOP_BIN_DIR) + "/moonhop";

/// Runs the game binary with `args` to its end; false when it could not run or failed.
bool RunGame(std::vector<std::string> args, rusage& usage) {
    args.insert(args.begin(), BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, BINARY.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) return false;
    int status = 0;
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ResidentMemoryOfTenStages(benchmark::State& state) {
    double megabytes = 0;
    for (auto _ : state) {
        bench::FreshFolder data;
        rusage usage{};
        if (!RunGame({"--headless", "--autoplay", "--stages", "10", "--seed", "1", "--data-dir", data.String()},
                     usage)) {
            state.SkipWithError("the game did not run");
            return;
        }
        megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    state.counters["resident_MB"] = megabytes;
}
BENCHMARK(BM_ResidentMemoryOfTenStages)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StartToGameScene(benchmark::State& state) {
    for (auto _ : state) {
        bench::FreshFolder data;
        rusage usage{};
        if (!RunGame({"--headless", "--frames", "40", "--data-dir", data.String()}, usage)) {
            state.SkipWithError("the game did not run");
            return;
        }
    }
}
BENCHMARK(BM_StartToGameScene)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StageClearSave(benchmark::State& state) {
    std::ifstream in(std::string(MOONHOP_SOURCE_DIR) + "/testdata/nrbf/mid_game.save", std::ios::binary);
    std::ostringstream record;
    record << in.rdbuf();
    bench::FreshFolder data;
    const std::filesystem::path file = std::filesystem::path(data.String()) / "playerData.save";
    for (auto _ : state) {
        if (!engine::WriteFileAtomically(file, record.str())) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(BM_StageClearSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShippedCjkFont(benchmark::State& state) {
    std::error_code ec;
    auto bytes = std::filesystem::file_size(std::string(MOONHOP_BIN_DIR) + "/fonts/NotoSansCJK-Regular.ttc", ec);
    for (auto _ : state) benchmark::DoNotOptimize(bytes);
    if (ec) state.SkipWithError("no CJK font shipped");
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ShippedCjkFont)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
