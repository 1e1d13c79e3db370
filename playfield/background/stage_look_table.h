#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace moonhop {

/// Per look: x = height of the upper overlay, y = its vertical scale, z = height of the lower
/// overlays, w = their vertical scale.
struct OffsetPreset {
    float x = 0, y = 1, z = 0, w = 1;
};

/// The colour tables of the stage looks, one entry per look in every table.
struct StageLookTable {
    std::vector<engine::Color> bgColors, gmColors_up, gmColors_down;
    std::vector<OffsetPreset> offsetPreset;
    std::vector<engine::Color> cloudColors_body, cloudColors_edge, lotusColors;

    int Count() const { return static_cast<int>(bgColors.size()); }

    /// From the data file's JSON; null, with the table and entry at fault in `error`, when a
    /// table is missing, an entry is malformed or the tables differ in length.
    static std::optional<StageLookTable> FromJson(const nlohmann::json& doc, std::string* error);
    /// The built-in single look used when the data file cannot be read.
    static StageLookTable Default();
    /// The "stage_looks" asset of the data archive; the default, reported once, when it fails.
    static StageLookTable Load();
};

}  // namespace moonhop
