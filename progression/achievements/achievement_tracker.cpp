#include "progression/achievements/achievement_tracker.h"

#include "engine/core/trace.h"

namespace moonhop {

void AchievementTracker::UpdateAchievement_Stage(int stage) {
    engine::trace::Emit("achievement", {{"id", "stage"}, {"steps", stage}});
}
void AchievementTracker::UpdateAchievement_Hardcore(int stage, int hitCount) {
    engine::trace::Emit("achievement", {{"id", "hardcore"}, {"stage", stage}, {"hits", hitCount}});
}
void AchievementTracker::UpdateAchievement_CollectCurrency(CurrencyType type, int count) {
    engine::trace::Emit("achievement", {{"id", "collect"}, {"currency", static_cast<int>(type)}, {"steps", count}});
}
void AchievementTracker::UpdateAchievement_SpendCurrency(CurrencyType type, int count) {
    engine::trace::Emit("achievement", {{"id", "spend"}, {"currency", static_cast<int>(type)}, {"steps", count}});
}
void AchievementTracker::UpdateAchievement_NewSkin(int type) {
    engine::trace::Emit("achievement", {{"id", "new_skin"}, {"type", type}});
}

}  // namespace moonhop
