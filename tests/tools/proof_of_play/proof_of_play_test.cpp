// Proof of play: the real binary's built-in player, steering only by synthesised touches,
// clears every shipped pattern, as it is and mirrored, within a bounded number of tries.
// Prints per pool the tries and jumps a clear took: hard should cost more than easy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_archive.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace moonhop::testing {
namespace {

constexpr int MAX_DEATHS = 6;     // cleared within seven tries
constexpr int MAX_FRAMES = 9000;  // and two and a half minutes of play
const char* const POOLS[] = {"start", "easy", "normal", "hard", "fever"};

// AllAttempts fills in the pool, pattern and mirrored flag; PlayOne fills in the rest. `problem`
// stays empty for a cleared run.
struct Attempt {
    std::string pool, pattern;
    bool mirrored = false;
    bool cleared = false;
    int deaths = 0, jumps = 0;
    std::string problem;
};

// Runs on several threads at once, so each call works on its own copy of the attempt and gives the
// game its own data and cloud folders.
Attempt PlayOne(Attempt a) {
    TempDir dir;
    // The pattern name goes into the shell command unquoted, so it must hold no spaces or shell
    // characters.
    std::string command = ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop") +
                          " --headless --offline --autoplay --stages 1 --seed 1 --frames " +
                          std::to_string(MAX_FRAMES) + " --pattern " + a.pattern + (a.mirrored ? " --mirrored" : "") +
                          " --data-dir " + ShellQuote((dir / "data").string()) + " --cloud-dir " +
                          ShellQuote((dir / "cloud").string());
    CommandResult result = RunCommand(command, dir.Path());
    // Takes the text from the last opening brace on. This relies on the summary being a flat
    // object printed last: a nested object would cut it short, and text after it would make the
    // parse fail.
    std::string last =
        result.out.substr(result.out.find_last_of('{') == std::string::npos ? 0 : result.out.find_last_of('{'));
    // With exceptions turned off, bad JSON comes back as a discarded value and is reported below
    // like a failed exit.
    nlohmann::json summary = nlohmann::json::parse(last, nullptr, false);
    if (result.exitCode != 0 || summary.is_discarded()) {
        a.problem = "exit " + std::to_string(result.exitCode) + ": " + result.err.substr(0, 300);
        return a;
    }
    a.deaths = summary.value("deaths", 0);
    a.jumps = summary.value("jumps", 0);
    // Finishing the stage is not enough: a clear after 7 deaths still counts as a failure.
    a.cleared = summary.value("stages", 0) == 1 && a.deaths <= MAX_DEATHS;
    if (!a.cleared) {
        // Out of tries, or out of time: a frog stuck somewhere dies no more.
        bool outOfTime = summary.value("stages", 0) == 0 && summary.value("frames", 0) >= MAX_FRAMES;
        a.problem = std::to_string(a.deaths) + " deaths, " + std::to_string(a.jumps) + " jumps" +
                    (outOfTime ? ", not cleared in " + std::to_string(MAX_FRAMES) + " frames" : "");
    }
    return a;
}

std::vector<Attempt> AllAttempts() {
    engine::AssetArchive::SetRoot(MOONHOP_BIN_DIR);
    std::vector<Attempt> all;
    for (const char* pool : POOLS) {
        auto archive = engine::AssetArchive::Open(std::string("assetbundle/pattern/") + pool);
        // A pool that does not open is skipped here, and the count of attempts in the test then
        // comes out short and fails.
        if (!archive || !archive->IsOpen()) continue;
        for (std::string name : archive->AssetNames(".json")) {
            if (name.ends_with(".json")) name.resize(name.size() - 5);
            for (bool mirrored : {false, true}) {
                Attempt a;
                a.pool = pool;
                a.pattern = name;
                a.mirrored = mirrored;
                all.push_back(a);
            }
        }
    }
    return all;
}

TEST(ProofOfPlay, TheBuiltInPlayerClearsEveryPatternPlainAndMirrored) {
    std::vector<Attempt> attempts = AllAttempts();
    ASSERT_EQ(attempts.size(), 71u * 2) << "every shipped pattern, twice";
    // hardware_concurrency may return 0, which gives 2 workers; 4 cores give 4, and 16 give 8.
    const size_t workers = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<Attempt> done;
    // Goes batch by batch: with 8 workers, 142 attempts make 17 full batches and one of 6. The get
    // calls wait for a whole batch before the next one starts and keep the results in order.
    for (size_t start = 0; start < attempts.size(); start += workers) {
        std::vector<std::future<Attempt>> running;
        for (size_t i = start; i < std::min(attempts.size(), start + workers); ++i) {
            running.push_back(std::async(std::launch::async, PlayOne, attempts[i]));
        }
        for (auto& f : running) done.push_back(f.get());
    }
    std::map<std::string, std::pair<int, int>> perPool;  // tries, jumps
    std::map<std::string, int> runs;
    std::string failures;
    for (const Attempt& a : done) {
        // The last try does not end in a counted death, so 2 deaths mean 3 tries. Runs that failed
        // are counted too.
        perPool[a.pool].first += a.deaths + 1;
        perPool[a.pool].second += a.jumps;
        runs[a.pool] += 1;
        if (!a.cleared) failures += "\n  " + a.pattern + (a.mirrored ? " (mirrored)" : "") + ": " + a.problem;
    }
    for (const char* pool : POOLS) {
        // A pool without runs divides by 1 instead of 0, and the double keeps the fractions of the
        // averages.
        double n = std::max(1, runs[pool]);
        std::printf("pool %-6s: %3d runs, %.2f tries and %.1f jumps per clear\n", pool, runs[pool],
                    perPool[pool].first / n, perPool[pool].second / n);
    }
    // Checked once after the table is printed, so one failure message lists every pattern that was
    // not cleared.
    EXPECT_TRUE(failures.empty()) << "not cleared within " << MAX_DEATHS + 1 << " tries:" << failures;
}

}  // namespace
}  // namespace moonhop::testing
