// Feeds arbitrary bytes to the pattern reader as the pattern archives would, and builds what
// it accepts into a scene for real: a pattern file can refuse, never crash the game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/stage/pattern_template.h"
#include "playfield/builders/course_pieces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* const host = [] {
        engine::log::SetSink([](engine::LogLevel, std::string_view) {});
        auto* made = new engine::Engine();
        moonhop::RegisterCoursePieces();
        return made;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    std::string error;
    const auto pattern = moonhop::PatternTemplateFromJson(doc, "fuzz.json", &error);
    if (!pattern) return 0;
    engine::GameObject& built = engine::Instantiate(*pattern, nullptr);
    host->DestroyImmediately(&built);
    return 0;
}
