// What the player feels beyond frame times, each run as the real thing, beside its peer
// where it has one (runs of the two take turns):
// - frames per second of real time of a headless 100-stage autoplay of the real binary, its
//   start-up included (target 100,000 or more),
// - resident memory of a headless 10-stage autoplay of the real binary beside a bare SDL app
//   holding the same screen (target 42 MB or less),
// - a windowed start until the menu takes a tap, offline and online, in a virtual display
//   (targets 0.6 s and 0.8 s),
// - the binary from start to a built game scene, headless (40 frames: logo, then the game;
//   headless frames do not wait for the logo's real second),
// - the one progress save a stage clear makes: an atomic, flushed write of the record in a
//   fresh folder (target 2 ms on a calm disk),
// - the size of the CJK font the game ships (target 2 MB or less).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "bench/fresh_folder.h"
#include "engine/storage/atomic_file.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string BINARY = std::string(MOONHOP_BIN_DIR) + "/moonhop";

/// Starts `args` (the program first) with its output in `output` (or nowhere) and `env` added
/// to the environment; 0 when it could not start.
pid_t Start(std::vector<std::string> args, const std::string& output = "/dev/null",
            const std::vector<std::string>& env = {}) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables(env);
    for (char** e = environ; *e; ++e) variables.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, args[0].c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? 0 : pid;
}

/// Waits for `pid` to end; true when it ended well.
bool Finish(pid_t pid, rusage& usage) {
    int status = 0;
    if (pid <= 0 || wait4(pid, &status, 0, &usage) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Runs the game binary with `args` to its end; false when it could not run or failed.
bool RunGame(std::vector<std::string> args, rusage& usage, const std::string& output = "/dev/null") {
    args.insert(args.begin(), BINARY);
    return Finish(Start(args, output), usage);
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_AutoplayHundredStagesOfTheBinary(benchmark::State& state) {
    std::vector<double> rates;
    for (auto _ : state) {
        bench::FreshFolder data;
        const std::string summary = data.String() + "/summary.json";
        rusage usage{};
        auto began = Clock::now();
        bool ran = RunGame({"--headless", "--autoplay", "--stages", "100", "--seed", "1", "--data-dir", data.String()},
                           usage, summary);
        double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        std::string out = ReadAll(summary);
        auto at = out.find("\"frames\":");
        if (!ran || at == std::string::npos) {
            state.SkipWithError("the game did not run");
            return;
        }
        rates.push_back(std::stod(out.substr(at + 9)) / seconds);
    }
    state.counters["frames_per_s"] = Median(rates);
    bench::Record({.name = "headless autoplay, the real binary, 100 stages (frames / wall time incl. start-up)",
                   .ours = Median(rates),
                   .unit = "frames/s",
                   .atMost = false,
                   .goal = 100000,
                   .how = "moonhop --headless --autoplay --stages 100 --seed 1, data folder on disk, median of 3"});
}
BENCHMARK(BM_AutoplayHundredStagesOfTheBinary)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResidentMemoryOfTenStages(benchmark::State& state) {
    std::vector<double> ours, peer;
    for (auto _ : state) {
        bench::FreshFolder data;
        rusage usage{};
        if (!RunGame({"--headless", "--autoplay", "--stages", "10", "--seed", "1", "--data-dir", data.String()},
                     usage)) {
            state.SkipWithError("the game did not run");
            return;
        }
        ours.push_back(static_cast<double>(usage.ru_maxrss) / 1024.0);
        rusage bare{};
        if (!Finish(Start({std::string(MOONHOP_BIN_DIR) + "/bare_sdl_app", "1080", "1920", "600"}), bare)) {
            state.SkipWithError("the bare SDL app did not run");
            return;
        }
        peer.push_back(static_cast<double>(bare.ru_maxrss) / 1024.0);
    }
    state.counters["resident_MB"] = Median(ours);
    state.counters["bare_sdl_MB"] = Median(peer);
    bench::Record({.name = "resident memory, headless 10-stage autoplay (peer: a bare SDL app at the same screen)",
                   .ours = Median(ours),
                   .peer = Median(peer),
                   .unit = "MB",
                   .goal = 42,
                   .how = "peak resident set of the process (wait4), runs taking turns, median of 3"});
}
BENCHMARK(BM_ResidentMemoryOfTenStages)->Iterations(3)->Unit(benchmark::kMillisecond);

/// A virtual display of our own for the windowed runs, gone with this object.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int n = 90 + getpid() % 100; n < 400 && !pid; n += 7) {
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket)) continue;
            pid = Start({"/usr/bin/Xvfb", ":" + std::to_string(n), "-screen", "0", "1280x2048x24", "-nolisten", "tcp"});
            for (int wait = 0; pid && wait < 500 && !std::filesystem::exists(socket); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (pid && std::filesystem::exists(socket)) name = ":" + std::to_string(n);
        }
    }
    ~VirtualDisplay() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& Name() const { return name; }

private:
    pid_t pid = 0;
    std::string name;
};

/// Seconds from starting the windowed game on a returning player's folder until its menu
/// takes a tap (the start-up trace says so), or a negative number when it never did.
double WindowedStartToMenu(const std::string& display, bool offline) {
    bench::FreshFolder folder;
    const std::filesystem::path root(folder.String());
    const std::string data = (root / "data").string();
    std::filesystem::create_directories(data);
    std::ofstream(root / "data" / "settings.json") << R"({"ints":{"IsLaunched":1},"strings":{},"version":1})";
    // Every daily reward had: no offer covers the menu.
    rusage usage{};
    if (!Finish(Start({std::string(MOONHOP_BIN_DIR) + "/moonhop-save", "write",
                       std::string(MOONHOP_SOURCE_DIR) + "/tests/app/data/every_daily_reward_collected.json",
                       data + "/playerData.save"}),
                usage)) {
        return -1;
    }
    const std::filesystem::path trace = root / "trace.jsonl";
    std::vector<std::string> args{BINARY,    "--data-dir",  data, "--cloud-dir", (root / "cloud").string(),
                                  "--trace", trace.string()};
    if (offline) args.emplace_back("--offline");
    auto began = Clock::now();
    pid_t pid = Start(args, "/dev/null", {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
    double seconds = -1;
    while (pid > 0 && Clock::now() - began < std::chrono::seconds(20)) {
        if (ReadAll(trace).find(R"("step":"menu_interactive")") != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - began).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return seconds;
}

void BM_WindowedStartToMenuTakesATap(benchmark::State& state) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) {
        state.SkipWithError("no Xvfb for a virtual display");
        return;
    }
    VirtualDisplay display;
    if (display.Name().empty()) {
        state.SkipWithError("the virtual display did not start");
        return;
    }
    std::vector<double> offline, online;
    for (auto _ : state) {
        offline.push_back(WindowedStartToMenu(display.Name(), true));
        online.push_back(WindowedStartToMenu(display.Name(), false));
        if (offline.back() < 0 || online.back() < 0) {
            state.SkipWithError("the menu never took a tap");
            return;
        }
    }
    state.counters["offline_s"] = Median(offline);
    state.counters["online_s"] = Median(online);
    const char* how = "spawn until the trace says the menu takes a tap, returning player, Xvfb, median of 5";
    bench::Record({.name = "windowed start -> menu takes a tap, offline",
                   .ours = Median(offline),
                   .unit = "s",
                   .goal = 0.6,
                   .how = how});
    bench::Record({.name = "windowed start -> menu takes a tap, online",
                   .ours = Median(online),
                   .unit = "s",
                   .goal = 0.8,
                   .how = how});
}
BENCHMARK(BM_WindowedStartToMenuTakesATap)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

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
