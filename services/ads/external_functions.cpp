#include "services/ads/external_functions.h"

#include "engine/core/trace.h"
#include "engine/net/reachability.h"

namespace moonhop {

bool ExternalFunctions::CheckNetworkState() { return engine::Reachability::IsReachable(); }

void ExternalFunctions::LoadInterstitial() { engine::trace::Emit("ad", {{"request", "load_interstitial"}}); }

void ExternalFunctions::ShowInterstitial() { engine::trace::Emit("ad", {{"request", "show_interstitial"}}); }

bool ExternalFunctions::CheckEndOfAd() const { return true; }

void ExternalFunctions::LoadRewardedAd() { engine::trace::Emit("ad", {{"request", "load_rewarded"}}); }

void ExternalFunctions::ShowVideo(std::function<void(RewardAdResult)> result) {
    if (isStartAdvertise) return;
    advertiseResult = std::move(result);
    isStartAdvertise = true;
    engine::trace::Emit("ad", {{"request", "show_rewarded"}});
}

void ExternalFunctions::OnRewardedAdEnded(RewardAdResult result) {
    isStartAdvertise = false;
    engine::trace::Emit("ad", {{"result", result == RewardAdResult::Complete ? "complete" : "skip"}});
    if (advertiseResult) advertiseResult(result);
}

}  // namespace moonhop
