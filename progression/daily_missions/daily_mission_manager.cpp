/*
 * Moves one stored mission through its life: drawn at random, advanced by play reports, marked
 * COMPLETE at its target, and removed when its reward is granted. The settings store holds the
 * type, the progress and the day of the draw, and the static readers give the menu button the same
 * view of it. Draws, completions and rewards are saved at once, while ordinary progress is saved
 * through a time limit that OnUpdate follows up.
 */
#include "progression/daily_missions/daily_mission_manager.h"

#include <chrono>
#include <string>

#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/net/wall_clock.h"
#include "engine/storage/key_value_store.h"
#include "progression/daily_missions/daily_mission_button.h"
#include "progression/progress_ports.h"
#include "services/tuning/tuning.h"

namespace moonhop {

namespace {
using engine::Prefs;
constexpr int DRAWABLE_MISSIONS = 3;  // JUMP, BOOST, CLEAR
}  // namespace

void DailyMissionManager::OnSingletonCreate() {
    // The first start draws at once, so the menu never opens without a mission.
    if (!Prefs::HasKey(DAILY_MISSION_DAYCHECK)) SetNewMission();
    newMissionSubscription = DailyMissionButton::SetNewMissionEvent.Subscribe([this] { SetNewMission(); });
}

// Saves progress still waiting for its interval, which OnUpdate can no longer write.
void DailyMissionManager::OnSingletonDestroy() {
    DailyMissionButton::SetNewMissionEvent.Unsubscribe(newMissionSubscription);
    if (progressUnwritten) Prefs::Save();
}

void DailyMissionManager::OnUpdate() {
    if (progressUnwritten) WriteProgressWhenDue();
}

// Progress is already set in the store; this decides when to save it. After a save at 0 s, a jump
// at 3 s sets the flag and the first update from 5 s on saves it. With no earlier save the write
// happens at once.
void DailyMissionManager::WriteProgressWhenDue() {
    const auto now = engine::WallClock::UtcNow();
    // A clock put back counts as the interval over.
    progressUnwritten =
        lastProgressWrite && now >= *lastProgressWrite && now - *lastProgressWrite < PROGRESS_WRITE_INTERVAL;
    if (progressUnwritten) return;
    Prefs::Save();
    lastProgressWrite = now;
}

// Gives 1 to 31, so the ninth of a month gives 9.
int DailyMissionManager::TodayUtc() {
    auto day = std::chrono::floor<std::chrono::days>(engine::WallClock::UtcNow());
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(day).day()));
}

DailyMission DailyMissionManager::StoredType() {
    return static_cast<DailyMission>(Prefs::GetInt(DAILY_MISSION_TYPE, static_cast<int>(DailyMission::NONE)));
}

int DailyMissionManager::StoredProgress() { return Prefs::GetInt(DAILY_MISSION_PROGRESS_VALUE, 0); }

bool DailyMissionManager::IsMissionUnderWay(DailyMission type) {
    return type == DailyMission::JUMP || type == DailyMission::BOOST || type == DailyMission::CLEAR;
}

// The check also keeps the array index within 0 to 2; COMPLETE, NONE and unknown values have a
// target of 0.
int DailyMissionManager::TargetOf(DailyMission type) {
    return IsMissionUnderWay(type) ? PROGRESS_MAX_VALUE[static_cast<size_t>(type)] : 0;
}

// Deleting the old progress makes the new mission start from 0, as StoredProgress falls back to
// that.
void DailyMissionManager::SetNewMission() {
    Prefs::SetInt(DAILY_MISSION_DAYCHECK, TodayUtc());
    Prefs::DeleteKey(DAILY_MISSION_TYPE);
    Prefs::DeleteKey(DAILY_MISSION_PROGRESS_VALUE);
    // Off the course stream: a mission drawn at start-up must not change a seeded course.
    int type = engine::random::Cosmetic().Range(0, DRAWABLE_MISSIONS);
    Prefs::SetInt(DAILY_MISSION_TYPE, type);
    Prefs::Save();
    engine::trace::Emit("mission", {{"event", "drawn"}, {"type", type}, {"day", TodayUtc()}});
}

// Adds `count` to the stored progress. With 98 of 100 jumps, a report of 5 reaches 103, so the
// mission completes and 100 is stored.
void DailyMissionManager::UpdateProgress(DailyMission type, int count) {
    // Only the mission under way counts; a completed one takes nothing more.
    if (!IsMissionUnderWay(type) || StoredType() != type) return;
    int target = TargetOf(type);
    // Widened so a huge report cannot wrap round below the target.
    long long reached = static_cast<long long>(StoredProgress()) + count;
    if (reached < target) {
        Prefs::SetInt(DAILY_MISSION_PROGRESS_VALUE, static_cast<int>(reached));
        engine::trace::Emit(
            "mission",
            {{"event", "progress"}, {"type", static_cast<int>(type)}, {"progress", static_cast<int>(reached)}});
        WriteProgressWhenDue();
    } else {
        // COMPLETE replaces the mission's own type, which is why later reports of that type fail
        // the check at the top.
        Prefs::SetInt(DAILY_MISSION_TYPE, static_cast<int>(DailyMission::COMPLETE));
        Prefs::SetInt(DAILY_MISSION_PROGRESS_VALUE, target);
        engine::trace::Emit("mission", {{"event", "complete"}, {"type", static_cast<int>(type)}, {"progress", target}});
        Prefs::Save();
        // The save above also covered any progress that was waiting.
        progressUnwritten = false;
    }
    // Raised after the store is updated, because the button's handler reads the values back from
    // it.
    UpdateDailyMissionProgressEvent.Raise();
}

// Expects a completed mission; the menu button checks for that before calling. Deleting the type
// makes StoredType return NONE, so another tap on the button grants nothing. The stored day stays,
// which keeps the button from asking for a new mission until the day differs.
void DailyMissionManager::GrantReward(std::optional<engine::Vec3> initPos) {
    const int jewels = Tuning::Current().dailyMissionJewels;
    if (ports) ports.wallet->GetJewel(jewels);
    if (playBonusRewardEffect) playBonusRewardEffect(initPos, true, jewels);
    Prefs::DeleteKey(DAILY_MISSION_TYPE);
    Prefs::Save();
    if (ports) ports.wallet->SavePlayerData();
    engine::trace::Emit("mission", {{"event", "collected"}, {"jewels", jewels}});
}

}  // namespace moonhop
