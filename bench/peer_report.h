#pragma once
// A benchmark main that prints, after the usual table, how each of our runs compares with
// the peer it is measured beside: "ratio <ours> / <peer> = 1.07x".
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// Pairs of run names (ours, peer) whose real times are compared at the end.
inline std::vector<std::pair<std::string, std::string>>& PeerPairs() {
    static std::vector<std::pair<std::string, std::string>> pairs;
    return pairs;
}

class PeerReporter : public benchmark::ConsoleReporter {
public:
    PeerReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [ours, peer] : PeerPairs()) {
            auto a = seconds.find(ours), b = seconds.find(peer);
            if (a == seconds.end() || b == seconds.end() || b->second <= 0) continue;
            std::printf("ratio %s / %s = %.2fx\n", ours.c_str(), peer.c_str(), a->second / b->second);
        }
    }

private:
    std::map<std::string, double> seconds;
};

inline int RunWithPeers(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PeerReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
