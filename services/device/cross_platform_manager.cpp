#include "services/device/cross_platform_manager.h"

#include "services/ads/external_functions.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

void CrossPlatformManager::OnStart() {
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->Initialize();
    // A revive is offered only with an ad ready: the first one loads at start.
    auto* ads = ExternalFunctions::Instance();
    if (ads && ExternalFunctions::CheckNetworkState()) ads->LoadRewardedAd();
}

void CrossPlatformManager::SetBannerAdSettings() {
    if (auto* ads = ExternalFunctions::Instance()) ads->ShowBanner(BannerSize::Standard, BannerPosition::Bottom);
}

}  // namespace moonhop
