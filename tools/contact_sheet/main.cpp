// contact-sheet: renders every pattern of a pool side by side into one PNG page, on the course
// the asset folder's tuning file sets.
//   contact-sheet --assets DIR --patterns DIR --out DIR [--pool NAME]... [--mirrored] [--scale PPU]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_archive.h"
#include "engine/core/log.h"
#include "engine/input/platform_session.h"
#include "engine/text/font_library.h"
#include "playfield/builders/course_pieces.h"
#include "services/tuning/tuning.h"
#include "tools/contact_sheet/contact_sheet.h"

namespace fs = std::filesystem;

// Returns 2 for bad arguments or an unusable tuning file, 1 when the platform session or at least
// one pool fails, and 0 otherwise.
int main(int argc, char** argv) {
    std::string assets, patterns, out;
    std::vector<std::string> pools;
    bool mirrored = false;
    float scale = 20;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last without its value matches none of the value branches and ends up as
        // an unknown argument.
        bool hasValue = i + 1 < argc;
        if (arg == "--assets" && hasValue) assets = argv[++i];
        else if (arg == "--patterns" && hasValue) patterns = argv[++i];
        else if (arg == "--out" && hasValue) out = argv[++i];
        else if (arg == "--pool" && hasValue) pools.emplace_back(argv[++i]);
        else if (arg == "--mirrored") mirrored = true;
        else if (arg == "--scale" && hasValue) scale = std::strtof(argv[++i], nullptr);
        else {
            std::fprintf(stderr, "contact-sheet: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    // Text that strtof cannot read gives 0 and is turned away by the lower bound. Writing the
    // range as a negated test also rejects NaN, for which both comparisons are false.
    if (assets.empty() || patterns.empty() || out.empty() || !(scale >= 2 && scale <= 100)) {
        std::fprintf(stderr,
                     "usage: contact-sheet --assets DIR --patterns DIR --out DIR [--pool NAME]... [--mirrored] "
                     "[--scale PIXELS_PER_UNIT (2..100)]\n");
        return 2;
    }
    // Each name serves twice: as the folder under --patterns and as the stem of the picture's file
    // name.
    if (pools.empty()) pools = {"start", "easy", "normal", "hard", "fever"};
    // Lives until main returns, so the session is open for every page drawn below.
    engine::PlatformSession platform(true);
    if (!platform.Ok()) {
        std::fprintf(stderr, "contact-sheet: %s\n", platform.Error().c_str());
        return 1;
    }
    // The course is drawn as wide as the game's tuning file sets it.
    std::string tuningError;
    std::optional<moonhop::Tuning> tuning =
        moonhop::LoadTuningFile(fs::path(assets) / moonhop::TUNING_FILE, &tuningError);
    if (!tuning) {
        std::fprintf(stderr, "contact-sheet: %s: %s\n", (fs::path(assets) / moonhop::TUNING_FILE).string().c_str(),
                     tuningError.c_str());
        return 2;
    }
    // Has to precede the loop, since RenderPoolSheet takes the course's width and walls from the
    // current tuning.
    moonhop::Tuning::Install(*tuning);
    engine::AssetArchive::SetRoot(assets);
    engine::FontLibrary::Instance().SetFolder(fs::path(assets) / "fonts");
    moonhop::RegisterCoursePieces();
    int failures = 0;
    // A pool that fails is counted and the next one still gets its page, so one run reports the
    // broken pools together.
    for (const auto& pool : pools) {
        moonhop::contact_sheet::SheetOptions options;
        options.patternFolder = fs::path(patterns) / pool;
        options.mirrored = mirrored;
        options.pixelsPerUnit = scale;
        // The suffix lets plain and mirrored runs share one output folder: easy.png and
        // easy_mirrored.png.
        options.output = fs::path(out) / (pool + (mirrored ? "_mirrored" : "") + ".png");
        std::string error;
        if (!moonhop::contact_sheet::RenderPoolSheet(options, &error)) {
            std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
            ++failures;
        } else {
            std::printf("wrote %s\n", options.output.string().c_str());
        }
    }
    return failures ? 1 : 0;
}
