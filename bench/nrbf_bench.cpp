// Encode and decode of the mid-game progress record (1838 bytes), a golden file the .NET
// serializer wrote.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "game/nrbf/nrbf.h"

namespace {

const std::string MID_GAME_FILE = std::string(MOONHOP_SOURCE_DIR) + "/testdata/nrbf/mid_game.save";

/// The golden file's bytes, or empty with the benchmark skipped naming the missing file.
std::string MidGameBytes(benchmark::State& state) {
    std::ifstream in(MID_GAME_FILE, std::ios::binary);
    if (!in) {
        state.SkipWithError(("missing test fixture " + MID_GAME_FILE).c_str());
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void EncodeMidGame(benchmark::State& state) {
    const std::string bytes = MidGameBytes(state);
    if (bytes.empty()) return;
    const auto read = moonhop::nrbf::ReadPlayerData(bytes);
    if (!read) {
        state.SkipWithError(read.error.c_str());
        return;
    }
    std::string out;
    for (auto _ : state) {
        out.clear();
        moonhop::nrbf::WritePlayerData(*read.playerData, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

void DecodeMidGame(benchmark::State& state) {
    const std::string bytes = MidGameBytes(state);
    if (bytes.empty()) return;
    for (auto _ : state) {
        auto read = moonhop::nrbf::ReadPlayerData(bytes);
        if (!read) {
            state.SkipWithError(read.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(EncodeMidGame);
BENCHMARK(DecodeMidGame);
BENCHMARK_MAIN();
