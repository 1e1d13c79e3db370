#pragma once
#include "engine/core/singleton.h"
#include "game/vocabulary/enums.h"

namespace moonhop {

/// Reports progress toward the game service's achievements. Until the service is wired
/// each report only goes to the trace.
class AchievementTracker : public engine::Singleton<AchievementTracker, false> {
public:
    static constexpr int NEW_SKIN_NORMAL = 0;
    static constexpr int NEW_SKIN_SPECIAL = 1;

    void UpdateAchievement_Stage(int stage);
    void UpdateAchievement_Hardcore(int stage, int hitCount);
    void UpdateAchievement_CollectCurrency(CurrencyType type, int count);
    void UpdateAchievement_SpendCurrency(CurrencyType type, int count);
    void UpdateAchievement_NewSkin(int type);
};

}  // namespace moonhop
