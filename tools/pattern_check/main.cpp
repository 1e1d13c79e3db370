// pattern-check: validates pattern folders before they are packed; lists every problem as
// "file: piece N (Type): problem" and exits 1 when there is any. With --tuning the course is
// measured as that tuning file sets it (the build passes the one it ships).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "playfield/builders/course_pieces.h"
#include "services/tuning/tuning.h"
#include "tools/pattern_check/pattern_checker.h"

int main(int argc, char** argv) {
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--tuning") {
        std::string error;
        std::optional<moonhop::Tuning> tuning = moonhop::LoadTuningFile(argv[2], &error);
        if (!tuning) {
            std::fprintf(stderr, "pattern-check: %s: %s\n", argv[2], error.c_str());
            return 2;
        }
        moonhop::Tuning::Install(*tuning);
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: pattern-check [--tuning FILE] FOLDER...\n");
        return 2;
    }
    // Pieces are built without their pictures here; the missing-art notes would only be noise.
    engine::log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Engine engine;
    moonhop::RegisterCoursePieces();
    std::vector<std::filesystem::path> folders(argv + first, argv + argc);
    auto problems = moonhop::pattern_check::CheckPatternFolders(folders);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.Text().c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "pattern check failed: %zu problem(s)\n", problems.size());
        return 1;
    }
    return 0;
}
