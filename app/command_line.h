#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/launch/launch_options.h"

namespace moonhop {

/// Everything the `moonhop` command line can say. Flags are validated as they are parsed.
struct CommandLine {
    LaunchOptions game;  // what the game itself reads
    int64_t frames = 0;  // 0: run until closed
    std::optional<uint64_t> seed;
    std::string screenshot;
    int screenWidth = 1080;
    int screenHeight = 1920;
    int dpi = 0;
    std::string inputFile;
    std::string traceFile;
    // The desktop ads kit, for testers: these win over "ads.json" in the data folder.
    std::optional<double> adFill, adFail, adLength;
    // The desktop game service's saved games (empty: "<data folder>-cloud").
    std::string cloudDir;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<CommandLine> options;
    std::string error;  // one line naming the flag and the problem
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();

}  // namespace moonhop
