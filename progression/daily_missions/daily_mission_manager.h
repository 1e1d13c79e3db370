#pragma once
#include "engine/core/singleton.h"
#include "progression/daily_missions/daily_mission.h"

namespace moonhop {

/// The daily mission's progress entry point. Until the missions themselves are built it
/// only records each report in the trace.
class DailyMissionManager : public engine::Singleton<DailyMissionManager, false> {
public:
    void UpdateProgress(DailyMission type, int count);
};

}  // namespace moonhop
