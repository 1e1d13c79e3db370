#include "services/device/cross_platform_manager.h"

#include "services/ads/external_functions.h"
#include "engine/core/object.h"
#include "engine/net/reachability.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

void CrossPlatformManager::OnStart() {
    // Asked before the start-up load, so the daily reward it opens mostly finds the time there.
    if (port.requestServerTime) StartRoutine(port.requestServerTime());
    // Held until start-up has decided where the progress comes from.
    if (engine::Reachability::IsReachable()) {
        if (auto* panel = blockingPanel.Get()) panel->SetActive(true);
    }
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->Initialize();
    // A revive is offered only with an ad ready: the first one loads at start.
    auto* ads = ExternalFunctions::Instance();
    if (ads && ExternalFunctions::CheckNetworkState()) ads->LoadRewardedAd();
}

void CrossPlatformManager::SetBannerAdSettings() {
    if (auto* ads = ExternalFunctions::Instance()) ads->ShowBanner(BannerSize::Standard, BannerPosition::Bottom);
}

void CrossPlatformManager::OnAppPause(bool paused) {
    if (paused) {
        IsApplicationPaused = true;
        auto* sdk = SDKManager_Zarvo::Instance();
        if (sdk && sdk->IsSDKInitialized && port.savePlayerData) port.savePlayerData();
        return;
    }
    if (!IsApplicationPaused) return;
    if (port.pauseIfPlaying) port.pauseIfPlaying();
    IsApplicationPaused = false;
}

void CrossPlatformManager::OpenSavedGame(bool isReading) {
    if (!isReading) return;
    if (auto* sdk = SDKManager_Zarvo::Instance()) {
        sdk->LoadLocalProgress();
        sdk->BlockUserInput(false);
    }
}

}  // namespace moonhop
