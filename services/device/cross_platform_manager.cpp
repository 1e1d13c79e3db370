#include "services/device/cross_platform_manager.h"

#include "services/ads/external_functions.h"
#include "progression/server_time/server_timer.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

void CrossPlatformManager::OnStart() {
    // Asked before the start-up load, so the daily reward it opens mostly finds the time there.
    StartRoutine(ServerTimer::UpdateServerTime());
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->Initialize();
    // A revive is offered only with an ad ready: the first one loads at start.
    auto* ads = ExternalFunctions::Instance();
    if (ads && ExternalFunctions::CheckNetworkState()) ads->LoadRewardedAd();
}

void CrossPlatformManager::SetBannerAdSettings() {
    if (auto* ads = ExternalFunctions::Instance()) ads->ShowBanner(BannerSize::Standard, BannerPosition::Bottom);
}

}  // namespace moonhop
