#pragma once
#include <functional>

#include "engine/core/singleton.h"

namespace moonhop {

/// How a rewarded ad ended.
enum class RewardAdResult { Cancel = 0, Skip = 1, Complete = 2 };

/// The gateway to the advertising kit. Until the kit is wired it answers reachability from
/// the device and reports that no interstitial is loaded; load requests only reach the trace.
class ExternalFunctions : public engine::Singleton<ExternalFunctions> {
public:
    /// True when the device reports internet reachability.
    static bool CheckNetworkState();
    bool IsInterstitialLoaded() const { return false; }
    void LoadInterstitial();
    /// Asks for an interstitial; until the kit is wired nothing plays.
    void ShowInterstitial();
    /// True when no advertisement is under way (or the device is offline): callers that
    /// showed one wait, checking once a frame, until it is true.
    bool CheckEndOfAd() const;

    /// Until the kit is wired no rewarded ad is ever loaded, so no revive is offered.
    bool IsRewardedAdLoaded() const { return false; }
    void LoadRewardedAd();
    /// Asks for a rewarded ad; `result` is called when the kit reports its end. A request
    /// while one is under way is dropped without a call.
    void ShowVideo(std::function<void(RewardAdResult)> result);
    /// The kit's report that the rewarded ad under way ended.
    void OnRewardedAdEnded(RewardAdResult result);
    bool IsStartAdvertise() const { return isStartAdvertise; }

private:
    std::function<void(RewardAdResult)> advertiseResult;
    bool isStartAdvertise = false;
};

}  // namespace moonhop
