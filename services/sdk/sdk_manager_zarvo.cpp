#include "services/sdk/sdk_manager_zarvo.h"

#include "engine/core/trace.h"
#include "game/game_manager/game_manager.h"

namespace moonhop {

void SDKManager_Zarvo::Initialize() {
    // Loading first: the game manager refuses saves until progress has been loaded.
    if (auto* gm = GameManager::Instance()) gm->LoadPlayerData();
    IsSDKInitialized = true;
}

void SDKManager_Zarvo::SendEvent(EventType_Zarvo type) {
    engine::trace::Emit("analytics", {{"event", static_cast<int>(type)}});
}

}  // namespace moonhop
