#include "progression/daily_missions/daily_mission_manager.h"

#include "engine/core/trace.h"

namespace moonhop {

void DailyMissionManager::UpdateProgress(DailyMission type, int count) {
    engine::trace::Emit("mission", {{"type", static_cast<int>(type)}, {"count", count}});
}

}  // namespace moonhop
