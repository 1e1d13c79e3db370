#pragma once
// The figures `make bench` gathers into one table: every benchmark records what it measured
// (beside its peer, measured in the same run, when it has one) and bench_table prints them.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace bench {

/// What a goal bounds: our own figure, or our figure over the peer's.
enum class GoalOn { Ours, Ratio };

struct Figure {
    std::string name;
    double ours = 0;
    double peer = std::numeric_limits<double>::quiet_NaN();
    std::string unit;
    GoalOn goalOn = GoalOn::Ours;
    bool atMost = true;  // the goal is an upper bound (else a lower one)
    double goal = 0;
    std::string how;
};

/// The file of this build's figures; MOONHOP_BENCH_FIGURES names another.
inline std::filesystem::path FiguresFile() {
    if (const char* named = std::getenv("MOONHOP_BENCH_FIGURES"); named && *named) return named;
    return std::filesystem::path(MOONHOP_BIN_DIR) / "bench_figures.jsonl";
}

inline void Record(const Figure& f) {
    nlohmann::json line{{"name", f.name},      {"ours", f.ours},
                        {"unit", f.unit},      {"goal_on", f.goalOn == GoalOn::Ratio ? "ratio" : "ours"},
                        {"at_most", f.atMost}, {"goal", f.goal},
                        {"how", f.how}};
    if (!std::isnan(f.peer)) line["peer"] = f.peer;
    std::ofstream(FiguresFile(), std::ios::app) << line.dump() << '\n';
}

}  // namespace bench
