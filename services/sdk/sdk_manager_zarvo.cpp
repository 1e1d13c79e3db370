#include "services/sdk/sdk_manager_zarvo.h"

#include "engine/core/trace.h"
#include "engine/ui/event_system.h"
#include "game/game_manager/game_manager.h"
#include "progression/achievements/achievement_tracker.h"
#include "services/ads/external_functions.h"

namespace moonhop {

void SDKManager_Zarvo::Initialize() {
    // The game service signs in beside the start-up load; its outcome makes the tracker.
    AchievementTracker::StartWithSignIn();
    // Loading first: the game manager refuses saves until progress has been loaded.
    if (auto* gm = GameManager::Instance()) gm->LoadPlayerData();
    IsSDKInitialized = true;
    // The progress is read: the day's reward, whose closing lifts the start-up input block.
    if (showDailyReward) showDailyReward();
}

void SDKManager_Zarvo::SendEvent(EventType_Zarvo type) {
    engine::trace::Emit("analytics", {{"event", static_cast<int>(type)}});
}

void SDKManager_Zarvo::BlockUserInput(bool isBlocked) {
    uiInput.Set(!isBlocked);
}

void SDKManager_Zarvo::RequestAppReview() {
    // Without the publisher's SDK there is no store to ask; the request is only recorded.
    if (!ExternalFunctions::CheckNetworkState()) return;
    engine::trace::Emit("review", {});
}

}  // namespace moonhop
