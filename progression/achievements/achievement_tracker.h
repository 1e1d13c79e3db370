#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "platform/game_service.h"
#include "vocabulary/enums.h"

namespace moonhop {

/// Turns game events into game-service reports: the stage milestones (each sent once per
/// device), the new-skin pair, the running totals of coins and jewels collected and spent,
/// and the no-hit run. Nothing is reported while the player is not signed in. One lives in
/// the game scene; `Instance()` makes one when none does.
class AchievementTracker : public engine::Component {
public:
    static constexpr int NEW_SKIN_NORMAL = 0;
    static constexpr int NEW_SKIN_SPECIAL = 1;
    static constexpr int HARDCORE_MIN_STAGE = 100;

    static AchievementTracker* Instance();
    /// The live tracker, or null (never makes one).
    static AchievementTracker* Existing() { return instance; }

    /// The records read at start-up, by identifier.
    std::map<std::string, AchievementRecord, std::less<>> m_Achievements;

    void UpdateAchievement_Stage(int val);
    void UpdateAchievement_Hardcore(int stageNum, int hitCount);
    void UpdateAchievement_NewSkin(int type);
    void UpdateAchievement_CollectCurrency(int type, int val);
    void UpdateAchievement_SpendCurrency(int type, int val);
    void UpdateAchievement_CollectCurrency(CurrencyType type, int val) {
        UpdateAchievement_CollectCurrency(static_cast<int>(type), val);
    }
    void UpdateAchievement_SpendCurrency(CurrencyType type, int val) {
        UpdateAchievement_SpendCurrency(static_cast<int>(type), val);
    }
    /// The achievements screen when signed in, else a new sign-in.
    void OnClickAchievementShowUIButton();

    /// Only the thirteen unlock achievements; reported 100 % complete.
    void UnlockAchievement(std::string_view id);
    /// Only the thirteen incremental achievements.
    void UpdateAchievementProgress(std::string_view id, int steps);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static bool IsSignedIn();
    void OnRecordsLoaded(bool ok, const std::vector<AchievementRecord>& records);
    void SyncSkinCollector();
    void Increment3(const char* const (&family)[3], int val);

    static inline AchievementTracker* instance = nullptr;
    bool duplicate = false;
    engine::Signal<>::Id progressSubscription = 0;
};

}  // namespace moonhop
