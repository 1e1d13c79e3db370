/*
 * Turns game events into reports to the signed-in game service, as outright unlocks or as counted
 * steps. The update methods pick achievement ids and pass them to UnlockAchievement or
 * UpdateAchievementProgress, which check the sign-in and the id's list before sending. Instance
 * finds or makes the one tracker the game shares. At start it loads the service's records, then
 * credits the skins already owned once the progress is loaded. Stored flags remember which stage
 * milestones were reported, so a later clear can move on to the next.
 */
#include "progression/achievements/achievement_tracker.h"

#include <algorithm>
#include <iterator>

#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "engine/storage/key_value_store.h"
#include "progression/achievements/achievement_ids.h"
#include "progression/progress_port.h"
#include "services/ads/external_functions.h"

namespace moonhop {

namespace {
constexpr const char* OBJECT_NAME = "AchievementTracker";

struct Milestone {
    StageAchievementThreshold threshold;
    const char* flag;  // the stored flag that says it has been sent
    const char* id;
};
// Keep the thresholds ascending: the stage update stops at the first milestone it sends. The flag
// names are storage keys, so renaming one makes a milestone already sent look unsent.
constexpr Milestone MILESTONES[] = {
    {StageAchievementThreshold::TUTORIAL, "TADPOLE", AchievementIds::TADPOLE},
    {StageAchievementThreshold::A, "FROGGY_JUNIOR", AchievementIds::FROGGY_JUNIOR},
    {StageAchievementThreshold::B, "HEAR_ME_CROAK", AchievementIds::HEAR_ME_CROAK},
    {StageAchievementThreshold::C, "STAGE_HOPPER", AchievementIds::STAGE_HOPPER},
    {StageAchievementThreshold::D, "UNSTOPPABLE_TOAD", AchievementIds::UNSTOPPABLE_TOAD},
    {StageAchievementThreshold::E, "SWAMP_KING", AchievementIds::SWAMP_KING},
};

constexpr const char* COINS_COLLECTED[3] = {AchievementIds::BIG_EARNER, AchievementIds::MONEYBAGS,
                                            AchievementIds::FORT_CROAKS};
constexpr const char* JEWELS_COLLECTED[3] = {AchievementIds::SO_SHINY, AchievementIds::CANT_GET_ENOUGH,
                                             AchievementIds::MY_PRECIOUS};
constexpr const char* COINS_SPENT[3] = {AchievementIds::BIG_SPENDER, AchievementIds::SMART_INVESTOR,
                                        AchievementIds::FROG_TYCOON};
constexpr const char* JEWELS_SPENT[3] = {AchievementIds::JEWELER, AchievementIds::ROYALTY, AchievementIds::FROG_MOGUL};

// Compares the text of the ids, not their pointers, because `id` is a string_view; an id built at
// run time matches too.
template <size_t N>
bool IsOneOf(const char* const (&ids)[N], std::string_view id) {
    return !id.empty() && std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool IsCurrencyType(int type) {
    return type == static_cast<int>(CurrencyType::COIN) || type == static_cast<int>(CurrencyType::JEWEL);
}

void Ignore(bool) {}
}  // namespace

AchievementTracker* AchievementTracker::Instance() {
    if (instance) return instance;
    // A tracker already placed under this name is used before a new object is made.
    if (auto* existing = engine::FindObject(OBJECT_NAME)) {
        if (auto* tracker = existing->GetComponent<AchievementTracker>()) return tracker;
    }
    return &engine::GameObject::Create(OBJECT_NAME).AddComponent<AchievementTracker>();
}

void AchievementTracker::OnCreate() {
    if (instance && instance != this) {
        // The flag makes OnStart return early on the spare tracker, so it does not load the
        // records a second time.
        duplicate = true;
        engine::Destroy(&Object());
        return;
    }
    instance = this;
}

void AchievementTracker::OnDestroy() {
    // The subscribed handler holds `this`, so it must not outlive the tracker.
    if (progressSubscription) ProgressPort::ProgressLoaded.Unsubscribe(progressSubscription);
    // A duplicate being destroyed must leave the pointer to the real tracker in place.
    if (instance == this) instance = nullptr;
}

void AchievementTracker::OnStart() {
    if (duplicate || !IsSignedIn()) return;
    // The callback captures nothing and reads `instance` when the answer arrives, so a tracker
    // destroyed in the meantime is not touched.
    GameService::Current()->LoadAchievements([](bool ok, std::vector<AchievementRecord> records) {
        if (instance) instance->OnRecordsLoaded(ok, records);
    });
}

void AchievementTracker::OnRecordsLoaded(bool ok, const std::vector<AchievementRecord>& records) {
    if (ok) {
        for (const auto& record : records) m_Achievements[record.id] = record;
    }
    SyncSkinCollector();
}

void AchievementTracker::SyncSkinCollector() {
    // Credits the skins owned before the collector existed, once: a record with progress
    // means it has been counted already.
    auto it = m_Achievements.find(AchievementIds::FROG_COLLECTOR);
    bool untouched = it == m_Achievements.end() || (!it->second.completed && it->second.percentCompleted == 0);
    if (!untouched) return;
    ProgressPort* gm = ProgressPort::Instance();
    // The records often arrive before the progress: the skins owned are counted once it is in.
    if (gm && !gm->HasLoadedProgress()) {
        // A non-zero handle means a wait is already pending, so a repeated call does not subscribe
        // twice. The handler clears it before running the sync again.
        if (!progressSubscription) {
            progressSubscription = ProgressPort::ProgressLoaded.Subscribe([this] {
                ProgressPort::ProgressLoaded.Unsubscribe(progressSubscription);
                progressSubscription = 0;
                SyncSkinCollector();
            });
        }
        return;
    }
    // With no progress port or no skins the count is 0 and nothing is reported.
    int owned = gm ? static_cast<int>(gm->CurrSkinData().size()) : 0;
    if (owned > 0) UpdateAchievementProgress(AchievementIds::FROG_COLLECTOR, owned);
}

bool AchievementTracker::IsSignedIn() {
    GameService* service = GameService::Current();
    return service && service->IsSignedIn();
}

void AchievementTracker::UnlockAchievement(std::string_view id) {
    // An id from the step-counting list is dropped here, just as UpdateAchievementProgress drops
    // an outright unlock.
    if (!IsSignedIn() || !IsOneOf(AchievementIds::UNLOCKS, id)) return;
    engine::trace::Emit("achievement", {{"id", id}, {"unlock", true}});
    GameService::Current()->ReportProgress(id, 100.0, Ignore);
}

void AchievementTracker::UpdateAchievementProgress(std::string_view id, int steps) {
    if (!IsSignedIn() || !IsOneOf(AchievementIds::INCREMENTALS, id)) return;
    engine::trace::Emit("achievement", {{"id", id}, {"steps", steps}});
    GameService::Current()->IncrementAchievement(id, steps, Ignore);
}

void AchievementTracker::UpdateAchievement_Stage(int val) {
    // This check cannot be left to UnlockAchievement: signed out, that returns quietly, and the
    // flag below would still be set for a milestone that was not sent.
    if (!IsSignedIn()) return;
    // One milestone per clear, lowest first, so a late sign-in catches up one clear at a time.
    for (const Milestone& milestone : MILESTONES) {
        // With `val` at 30 and no flags set, the first call sends the milestone for 10, the next
        // call the one for 25, and a third sends nothing because 50 is not reached.
        if (val < static_cast<int>(milestone.threshold) || engine::Prefs::GetInt(milestone.flag) != 0) continue;
        UnlockAchievement(milestone.id);
        engine::Prefs::SetInt(milestone.flag, 1);
        engine::Prefs::Save();
        return;
    }
}

void AchievementTracker::UpdateAchievement_Hardcore(int stageNum, int hitCount) {
    if (!IsSignedIn()) return;
    // A single hit rules the unlock out, however high the stage.
    if (hitCount == 0 && stageNum >= HARDCORE_MIN_STAGE) UnlockAchievement(AchievementIds::HARDCORE_FROG);
}

// Any other type returns before the collector's step, so only normal and special skins count
// towards it.
void AchievementTracker::UpdateAchievement_NewSkin(int type) {
    if (!IsSignedIn()) return;
    if (type == static_cast<int>(NewSkinAchievementType::NORMAL)) UnlockAchievement(AchievementIds::NEW_FRIEND);
    else if (type == static_cast<int>(NewSkinAchievementType::SPECIAL))
        UnlockAchievement(AchievementIds::NORMAL_IS_OVERRATED);
    else return;
    UpdateAchievementProgress(AchievementIds::FROG_COLLECTOR, 1);
}

void AchievementTracker::UpdateAchievement_CollectCurrency(int type, int val) {
    if (!IsSignedIn() || !IsCurrencyType(type)) return;
    Increment3(type == static_cast<int>(CurrencyType::COIN) ? COINS_COLLECTED : JEWELS_COLLECTED, val);
}

void AchievementTracker::UpdateAchievement_SpendCurrency(int type, int val) {
    if (!IsSignedIn() || !IsCurrencyType(type)) return;
    Increment3(type == static_cast<int>(CurrencyType::COIN) ? COINS_SPENT : JEWELS_SPENT, val);
}

// The amount is not split: 50 coins collected report 50 steps to each of the three coin
// achievements.
void AchievementTracker::Increment3(const char* const (&family)[3], int val) {
    for (const char* id : family) UpdateAchievementProgress(id, val);
}

void AchievementTracker::OnClickAchievementShowUIButton() {
    GameService* service = GameService::Current();
    if (!service) return;
    // Signed out, the button starts the service instead, and this press does not open the
    // achievements screen itself.
    if (service->IsSignedIn()) service->ShowAchievementsUI();
    else service->Start();
}

}  // namespace moonhop
