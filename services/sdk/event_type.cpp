#include "services/sdk/event_type.h"

#include <array>

namespace moonhop {

namespace {
/// When an event may be sent, and whether it carries the current stage.
enum class When { ALWAYS, STAGE_1, FROM_STAGE_2 };
struct Row {
    std::string_view name;
    bool withStage;
    When when;
};

// Indexed by the event's number.
constexpr std::array<Row, EVENT_TYPE_COUNT> TABLE{{
    {"main_screen", false, When::ALWAYS},
    {"start_stage_1", false, When::STAGE_1},
    {"tutorial_1_in_stage_1", false, When::STAGE_1},
    {"tutorial_2_in_stage_1", false, When::STAGE_1},
    {"start_stage", true, When::ALWAYS},
    {"finish_stage", true, When::FROM_STAGE_2},  // reworded below
    {"stage", true, When::FROM_STAGE_2},
    {"disconnect", false, When::ALWAYS},
    {"online", false, When::ALWAYS},
    {"revive", true, When::ALWAYS},
    {"canceling_a_revive", true, When::ALWAYS},
    {"viewing_rewarded_ads", false, When::ALWAYS},
    {"viewing_interstitial_ads", false, When::ALWAYS},
    {"skipping_ads", false, When::ALWAYS},
    {"free_coins", false, When::ALWAYS},
    {"login", false, When::ALWAYS},
    {"normal_skin_purchase", false, When::ALWAYS},
    {"special_skin_purchase", false, When::ALWAYS},
}};
}  // namespace

std::optional<AnalyticsTrack> TrackFor(EventType_Zarvo type, int currentStage) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= TABLE.size()) return std::nullopt;
    const Row& row = TABLE[index];
    if (row.when == When::STAGE_1 && currentStage != 1) return std::nullopt;
    if (row.when == When::FROM_STAGE_2 && currentStage < 2) return std::nullopt;
    // The stage counter has already moved past the cleared stage: report the one just cleared,
    // and the first clear under a name of its own.
    if (type == EventType_Zarvo::FINISH_STAGE) {
        if (currentStage == 2) return AnalyticsTrack{"finish_stage_1", {}};
        return AnalyticsTrack{row.name, std::to_string(currentStage - 1)};
    }
    return AnalyticsTrack{row.name, row.withStage ? std::to_string(currentStage) : std::string()};
}

}  // namespace moonhop
