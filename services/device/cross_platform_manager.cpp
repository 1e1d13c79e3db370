#include "services/device/cross_platform_manager.h"

#include "game/game_manager/game_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

void CrossPlatformManager::OnStart() {
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->Initialize();
}

void CrossPlatformManager::OnAppPause(bool paused) {
    auto* gm = GameManager::Instance();
    if (paused) {
        IsApplicationPaused = true;
        auto* sdk = SDKManager_Zarvo::Instance();
        if (gm && sdk && sdk->IsSDKInitialized) gm->SavePlayerData();
        return;
    }
    if (!IsApplicationPaused) return;
    if (gm && gm->_playerState == PlayerState::PLAYING && !gm->isTutorialPause) {
        gm->SetStateByIdx(static_cast<int>(PlayerState::PAUSING));
    }
    IsApplicationPaused = false;
}

}  // namespace moonhop
