// pattern-check: validates pattern folders before they are packed; lists every problem as
// "file: piece N (Type): problem" and exits 1 when there is any.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "playfield/builders/course_pieces.h"
#include "tools/pattern_check/pattern_checker.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pattern-check FOLDER...\n");
        return 2;
    }
    // Pieces are built without their pictures here; the missing-art notes would only be noise.
    engine::log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Engine engine;
    moonhop::RegisterCoursePieces();
    std::vector<std::filesystem::path> folders(argv + 1, argv + argc);
    auto problems = moonhop::pattern_check::CheckPatternFolders(folders);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.Text().c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "pattern check failed: %zu problem(s)\n", problems.size());
        return 1;
    }
    return 0;
}
