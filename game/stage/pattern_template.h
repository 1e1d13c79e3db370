#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/template.h"
#include "vocabulary/enums.h"

namespace engine {
class GameObject;
}

namespace moonhop {

/// Builds one course piece of a pattern (a wall, a coin, a springy block, a mover …) under
/// the pattern's root from its JSON entry. The play field registers one builder per type.
using PieceBuilder = std::function<void(engine::GameObject& patternRoot, const nlohmann::json& entry)>;

class PieceRegistry {
public:
    static void Register(std::string type, PieceBuilder builder);
    static const PieceBuilder* Find(std::string_view type);
    static std::vector<std::string> Types();
};

/// A pattern template from its JSON document (see assets/patterns/README.md). Checks the
/// whole document first: on a problem returns nothing and says which entry of which file.
std::optional<engine::Template> PatternTemplateFromJson(const nlohmann::json& doc, std::string_view sourceName,
                                                        std::string* error);

/// The pool's templates from its archive ("assetbundle/pattern/easy" …), in the archive's
/// natural order; a missing archive or a bad pattern is reported and left out.
std::vector<engine::Template> LoadPatternPool(PatternType type);

/// The archive file name of a pool: "easy", "normal", "hard", "fever", "start".
std::string_view PatternArchiveName(PatternType type);

/// How tall a pattern is, from its slot's floor at y = 0: one layout slot, or two for the
/// tutorial stages' start patterns.
inline constexpr float PATTERN_HEIGHT = 50.0f;
inline constexpr float START_PATTERN_HEIGHT = 100.0f;

}  // namespace moonhop
