#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/audio_listener.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_reference.h"
#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "platform/ads_kit.h"

namespace moonhop {

/// How a rewarded ad ended.
enum class RewardAdResult { Cancel = 0, Skip = 1, Complete = 2 };

/// The one gateway to the ads kit. It keeps the flag that an ad request is under way, silences
/// the game and keeps every touch from it while an ad covers the screen, sends the ad
/// analytics events and tells a rewarded ad's caller how it ended. A show the kit cannot open
/// ends like a skip, so nobody waits on an ad that never comes.
class ExternalFunctions : public engine::Singleton<ExternalFunctions> {
public:
    using ResultCallback = std::function<void(RewardAdResult)>;

    /// Eligible interstitial requests passed over before one is shown (0: every one shows).
    int InterstitialWaitCount = 0;
    /// Interstitials start at this stage.
    static constexpr int INTERSTITIAL_FIRST_STAGE = 4;

    /// What the ads ask of the game, filled in by the game scene (services know nothing of the
    /// game manager). Without it every stage may show an interstitial.
    struct GamePort {
        std::function<int()> currentStage;
        /// Every hook above, named, so a scene that forgets one can be told which.
        std::vector<engine::SceneReference> Hooks() const { return {{"currentStage", engine::IsSet(currentStage)}}; }
    };
    GamePort port;

    /// True when the device reports internet reachability.
    static bool CheckNetworkState();

    bool IsRewardedAdLoaded() const;
    void LoadRewardedAd();
    /// Asks for a rewarded ad; `result` hears how it ended. A request while one is under way
    /// is dropped without a call. `placement` names the asker in the kit's events.
    void ShowVideo(ResultCallback result, std::string_view placement = placement::DEFAULT);

    bool IsInterstitialLoaded() const;
    void LoadInterstitial();
    /// Shows an interstitial when one may be shown: no request under way, online, stage 4 on.
    void ShowInterstitial();
    /// True when the device is offline or no ad request is under way: callers that showed an
    /// interstitial wait, checking once a frame, until it is true.
    bool CheckEndOfAd() const;
    bool IsStartAdvertise() const { return isStartAdvertise; }

    void ShowBanner(BannerSize size, BannerPosition position);
    void HideBanner();
    void DestroyBanner();
    /// A 50 dp banner's height in units of a canvas of reference height `fFixedResoulutionHeight`.
    static float AdHeight(float fFixedResoulutionHeight);
    /// dp to screen pixels.
    static float BannerHeight(float sizeDpiHeight);
    /// The adaptive banner's height in pixels: 32, 50 or 90 dp by the screen's density.
    static float SmartBannerHeight();

    void NotificationInit();
    void SetLocalNotification(int delay, const std::string& title, const std::string& subTitle,
                              const std::string& message);
    void CancelLocalNotifications();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

protected:
    void OnSingletonCreate() override;

private:
    static AdsKit* Kit() { return AdsKit::Current(); }
    void PlayWhenLoaded(AdKind kind);
    engine::Routine RewardAdLoadAndPlay();
    engine::Routine InterstitialAdLoadAndPlay();
    engine::Routine LoadAndPlay(AdKind kind);
    void Play(AdKind kind);
    /// Mutes the game and holds its touches while an ad has the screen, and gives both back.
    void CoverGame(bool covered);

    void OnRewardedCompleted(const AdEvent& event);
    void OnRewardedSkipped(const AdEvent& event);
    void OnInterstitialCompleted(const AdEvent& event);
    void OnFailed(const AdEvent& event);
    void OnLoadFailed(AdKind kind);
    /// A rewarded ad is over: sound back, the caller told, the next one loading.
    void FinishRewarded(RewardAdResult result);

    ResultCallback advertiseResult;
    bool isStartAdvertise = false;
    int _interstitialCounter = 0;
    std::string rewardedPlacement{placement::DEFAULT};
    // The ad a load-and-play routine waits for, while it waits.
    bool waitingForLoad = false;
    AdKind waitingKind = AdKind::Rewarded;
    bool covered = false;
    engine::Ref<engine::AudioListener> mutedListener;
    engine::Signal<const AdEvent&>::Id subscriptions[4] = {};
    engine::Signal<AdKind>::Id loadFailedId = 0;
};

}  // namespace moonhop
