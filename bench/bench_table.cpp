// Prints the figures the benchmarks of `make bench` recorded as one table: ours, the peer's
// measured beside it, their ratio, the goal and whether it holds, and how each was measured.
// The machine's load is printed with it: on a shared machine every figure needs it.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/figures.h"

namespace {

// Decimals shrink as the magnitude grows, so 1.066 gives "1.07" and 41.26 gives "41.3". NaN stands
// for a value that does not exist and prints as a dash without its unit.
std::string Number(double value, const std::string& unit) {
    char text[64];
    if (std::isnan(value)) return "-";
    if (std::fabs(value) >= 1000) std::snprintf(text, sizeof text, "%.0f %s", value, unit.c_str());
    else if (std::fabs(value) >= 10) std::snprintf(text, sizeof text, "%.1f %s", value, unit.c_str());
    else std::snprintf(text, sizeof text, "%.2f %s", value, unit.c_str());
    return text;
}

// If the file cannot be read the strings stay empty, which gives "unknown".
std::string Load() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one.empty() ? "unknown" : one + " " + five + " " + fifteen;
}

}  // namespace

int main() {
    std::ifstream in(bench::FiguresFile());
    if (!in) {
        std::fprintf(stderr, "bench_table: no figures in %s; run the benchmarks first\n",
                     bench::FiguresFile().string().c_str());
        return 1;
    }
    // A figure measured again replaces the earlier one, in its place.
    std::vector<nlohmann::json> rows;
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that is not valid JSON comes back as a discarded value,
        // which the object test below skips.
        nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
        // The object test must come first: indexing by key throws on an array or a number, while
        // on an object a missing name becomes null and fails the string test.
        if (!row.is_object() || !row["name"].is_string()) continue;
        bool replaced = false;
        for (auto& kept : rows) {
            if (kept["name"] == row["name"]) {
                kept = row;
                replaced = true;
            }
        }
        if (!replaced) rows.push_back(row);
    }
    int cores = 0;
    // The read that hits the end leaves the word empty, so the last pass counts nothing.
    for (std::ifstream cpu("/proc/cpuinfo"); cpu;) {
        std::string word;
        cpu >> word;
        if (word == "processor") ++cores;
    }
    std::printf("\nload average %s on %d cores\n", Load().c_str(), cores);
    std::printf("| figure | ours | peer | ratio | goal | met | how measured |\n|---|---|---|---|---|---|---|\n");
    int unmet = 0;
    for (const auto& row : rows) {
        const std::string unit = row.value("unit", "");
        double ours = row.value("ours", 0.0);
        // Record leaves the key out when there is no peer, so its absence turns back into NaN
        // here.
        double peer = row.contains("peer") ? row["peer"].get<double>() : NAN;
        double ratio = std::isnan(peer) || peer == 0 ? NAN : ours / peer;
        bool onRatio = row.value("goal_on", "ours") == "ratio";
        bool atMost = row.value("at_most", true);
        double goal = row.value("goal", 0.0);
        double judged = onRatio ? ratio : ours;
        // Judged on the unrounded value: 5.26 against a peer of 5 is 1.052, which prints as "1.05
        // x" yet misses a goal of at most 1.05. A ratio goal without a usable peer is NaN and
        // counts as unmet.
        bool met = !std::isnan(judged) && (atMost ? judged <= goal : judged >= goal);
        unmet += met ? 0 : 1;
        std::string bound = std::string(atMost ? "≤ " : "≥ ") + (onRatio ? Number(goal, "x") : Number(goal, unit));
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", row.value("name", "").c_str(), Number(ours, unit).c_str(),
                    Number(peer, unit).c_str(), Number(ratio, "x").c_str(), bound.c_str(), met ? "yes" : "NO",
                    row.value("how", "").c_str());
    }
    std::printf("%zu figures, %d goals not met\n", rows.size(), unmet);
    // Unmet goals do not change the exit status; only an unreadable figures file returns 1.
    return 0;
}
