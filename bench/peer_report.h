#pragma once
// A benchmark main that runs each of our runs interleaved with the peer it is measured beside
// (five repetitions in random order unless the command line says otherwise), prints after the
// usual table how the medians compare, "ratio <ours> / <peer> = 1.07x", and records each pair
// that names a figure for the table of `make bench`.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/figures.h"

namespace bench {

/// Two runs compared by their median CPU times (single-threaded runs: on a shared machine the
/// time others' work takes from a run is not its own); a figure with a name is recorded, its
/// `ours` and `peer` set to those medians in microseconds.
struct PeerPair {
    std::string ours, peer;
    Figure figure;
};

inline std::vector<PeerPair>& PeerPairs() {
    static std::vector<PeerPair> pairs;
    return pairs;
}

/// A run's name without its aggregate's or repetitions' marks, as the pairs name it.
inline std::string RunName(const benchmark::BenchmarkReporter::Run& run) {
    std::string name = run.run_name.str();
    if (auto at = name.find("/repeats:"); at != std::string::npos) name.erase(at);
    return name;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

class PeerReporter : public benchmark::ConsoleReporter {
public:
    PeerReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // Times per iteration, in microseconds whatever the run's unit: the median of the
            // repetitions where there are several, else the one run.
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration) continue;
            double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            real[RunName(run)].push_back(run.GetAdjustedRealTime() / unit * 1e6);
            cpu[RunName(run)].push_back(run.GetAdjustedCPUTime() / unit * 1e6);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const PeerPair& pair : PeerPairs()) {
            auto a = cpu.find(pair.ours), b = cpu.find(pair.peer);
            if (a == cpu.end() || b == cpu.end()) continue;
            double ours = Median(a->second), peer = Median(b->second);
            if (peer <= 0) continue;
            std::printf("ratio %s / %s = %.2fx\n", pair.ours.c_str(), pair.peer.c_str(), ours / peer);
            if (pair.figure.name.empty()) continue;
            Figure f = pair.figure;
            f.ours = ours;
            f.peer = peer;
            Record(f);
        }
    }
    /// Median real microseconds per iteration of a run, or 0 if it did not run.
    double MedianOf(const std::string& name) const { return MedianIn(real, name); }
    /// The same in CPU time.
    double MedianCpuOf(const std::string& name) const { return MedianIn(cpu, name); }

private:
    using Times = std::map<std::string, std::vector<double>>;
    static double MedianIn(const Times& times, const std::string& name) {
        auto it = times.find(name);
        return it == times.end() ? 0 : Median(it->second);
    }
    Times real, cpu;
};

/// Runs the benchmarks; `after` sees the reporter's medians once all have run.
template <typename After>
int RunWithPeers(int argc, char** argv, After after) {
    // Interleaved repetitions unless the caller chose: a busy machine then slows both sides alike.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    bool chosen = std::any_of(args.begin(), args.end(),
                              [](const char* a) { return std::strncmp(a, "--benchmark_repetitions", 23) == 0; });
    if (!chosen) {
        args.push_back(repetitions);
        args.push_back(interleaved);
        args.push_back(aggregates);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    PeerReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    after(reporter);
    benchmark::Shutdown();
    return 0;
}

inline int RunWithPeers(int argc, char** argv) {
    return RunWithPeers(argc, argv, [](const PeerReporter&) {});
}

}  // namespace bench
