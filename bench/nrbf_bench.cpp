// Encode and decode of the mid-game progress record (1838 bytes, bench/data/mid_game.save).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "game/nrbf/nrbf.h"

namespace {

// Reads the whole file through its stream buffer; a file that cannot be opened gives an empty
// string here, not an error.
std::string MidGameBytes() {
    std::ifstream in(std::string(MOONHOP_SOURCE_DIR) + "/bench/data/mid_game.save", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void EncodeMidGame(benchmark::State& state) {
    // Decoded once before the timed loop, so the file read and the decode stay out of the encoding
    // time.
    const auto read = moonhop::nrbf::ReadPlayerData(MidGameBytes());
    if (!read) {
        state.SkipWithError(read.error.c_str());
        return;
    }
    std::string out;
    for (auto _ : state) {
        // Clearing keeps the buffer's capacity in practice, so later rounds don't pay for growing
        // it again.
        out.clear();
        moonhop::nrbf::WritePlayerData(*read.playerData, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

void DecodeMidGame(benchmark::State& state) {
    const std::string bytes = MidGameBytes();
    for (auto _ : state) {
        auto read = moonhop::nrbf::ReadPlayerData(bytes);
        if (!read) {
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            state.SkipWithError(read.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    // Throughput counts input bytes: 1000 rounds over 1838 bytes make 1,838,000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(EncodeMidGame);
BENCHMARK(DecodeMidGame);
BENCHMARK_MAIN();
