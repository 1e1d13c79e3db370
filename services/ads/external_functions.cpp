/*
 * Runs rewarded and interstitial ads over the game, one show at a time, and forwards banner and
 * notification requests to the ads kit. A show request raises isStartAdvertise, then plays at once
 * if an ad is loaded or waits in a routine until it is. The kit's completed, skipped and failed
 * events end the show: they lower the flag, uncover the game and, for a rewarded ad, pass the
 * result to the stored callback. Event subscriptions last only while the component is enabled.
 */
#include "services/ads/external_functions.h"

#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/net/reachability.h"
#include "engine/render/camera.h"
#include "engine/ui/device_screen.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

namespace {
void Send(EventType_Zarvo type) {
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->SendEvent(type);
}
}  // namespace

bool ExternalFunctions::CheckNetworkState() { return engine::Reachability::IsReachable(); }

void ExternalFunctions::OnSingletonCreate() {
    if (auto* kit = Kit(); kit && !kit->IsInitialized()) kit->Initialize();
}

void ExternalFunctions::OnEnable() {
    if (IsDuplicate()) return;
    // Each id keeps its own index, because OnDisable hands it back to the same event it came from.
    subscriptions[0] = AdsKit::RewardedAdCompleted.Subscribe([this](const AdEvent& e) { OnRewardedCompleted(e); });
    subscriptions[1] = AdsKit::RewardedAdSkipped.Subscribe([this](const AdEvent& e) { OnRewardedSkipped(e); });
    subscriptions[2] =
        AdsKit::InterstitialAdCompleted.Subscribe([this](const AdEvent& e) { OnInterstitialCompleted(e); });
    subscriptions[3] = AdsKit::AdFailed.Subscribe([this](const AdEvent& e) { OnFailed(e); });
    loadFailedId = AdsKit::AdLoadFailed.Subscribe([this](AdKind kind) { OnLoadFailed(kind); });
}

void ExternalFunctions::OnDisable() {
    // A duplicate never subscribed, so it has no ids to give back and must not uncover the game
    // for the real instance.
    if (IsDuplicate()) return;
    AdsKit::RewardedAdCompleted.Unsubscribe(subscriptions[0]);
    AdsKit::RewardedAdSkipped.Unsubscribe(subscriptions[1]);
    AdsKit::InterstitialAdCompleted.Unsubscribe(subscriptions[2]);
    AdsKit::AdFailed.Unsubscribe(subscriptions[3]);
    AdsKit::AdLoadFailed.Unsubscribe(loadFailedId);
    // Whatever was under way cannot report back any more: give the game its sound and touches.
    waitingForLoad = false;
    CoverGame(false);
}

void ExternalFunctions::OnStart() {
    InterstitialWaitCount = 0;
    _interstitialCounter = 0;
}

// ---- rewarded ----

bool ExternalFunctions::IsRewardedAdLoaded() const { return Kit() && Kit()->IsLoaded(AdKind::Rewarded); }

void ExternalFunctions::LoadRewardedAd() {
    if (Kit()) Kit()->Load(AdKind::Rewarded);
}

void ExternalFunctions::ShowVideo(ResultCallback result, std::string_view where) {
    // A request made during another show is dropped: its callback is not stored and will not be
    // called.
    if (isStartAdvertise) return;
    advertiseResult = std::move(result);
    rewardedPlacement = where;
    isStartAdvertise = true;
    Send(EventType_Zarvo::VIEWING_REWARDED_ADS);
    if (IsRewardedAdLoaded()) Play(AdKind::Rewarded);
    else PlayWhenLoaded(AdKind::Rewarded);
}

void ExternalFunctions::OnRewardedCompleted(const AdEvent& /*event*/) {
    // Lowered before the callback runs, so that the callback can itself call ShowVideo.
    isStartAdvertise = false;
    CoverGame(false);
    if (!advertiseResult) return;
    FinishRewarded(RewardAdResult::Complete);
}

void ExternalFunctions::OnRewardedSkipped(const AdEvent& /*event*/) {
    isStartAdvertise = false;
    CoverGame(false);
    if (!advertiseResult) return;
    Send(EventType_Zarvo::SKIPPING_ADS);
    FinishRewarded(RewardAdResult::Skip);
}

void ExternalFunctions::FinishRewarded(RewardAdResult result) {
    ResultCallback callback = advertiseResult;  // the callback may start the next request
    callback(result);
    // Requests the next ad ahead of time, so a later ShowVideo may play without waiting.
    LoadRewardedAd();
}

// ---- interstitial ----

bool ExternalFunctions::IsInterstitialLoaded() const { return Kit() && Kit()->IsLoaded(AdKind::Interstitial); }

void ExternalFunctions::LoadInterstitial() {
    if (Kit()) Kit()->Load(AdKind::Interstitial);
}

void ExternalFunctions::ShowInterstitial() {
    if (isStartAdvertise || !CheckNetworkState()) return;
    // With no stage source set, the stage limit does not apply.
    if (port.currentStage && port.currentStage() < INTERSTITIAL_FIRST_STAGE) return;
    // Only calls that passed the checks above are counted. With InterstitialWaitCount at 2, two
    // calls return here and the third shows an ad and restarts the count; at 0 every call goes on.
    if (_interstitialCounter < InterstitialWaitCount) {
        _interstitialCounter += 1;
        return;
    }
    _interstitialCounter = 0;
    Send(EventType_Zarvo::VIEWING_INTERSTITIAL_ADS);
    isStartAdvertise = true;
    if (IsInterstitialLoaded()) Play(AdKind::Interstitial);
    else PlayWhenLoaded(AdKind::Interstitial);
}

void ExternalFunctions::OnInterstitialCompleted(const AdEvent& /*event*/) {
    isStartAdvertise = false;
    CoverGame(false);
    LoadInterstitial();
}

// A lost network also counts as the end, so a caller polling this is not held up by a show still
// marked as running.
bool ExternalFunctions::CheckEndOfAd() const { return !CheckNetworkState() || !isStartAdvertise; }

// ---- showing ----

void ExternalFunctions::PlayWhenLoaded(AdKind kind) {
    // Ends any earlier wait, so two routines cannot both reach Play.
    StopAllRoutines();
    if (!Kit()) {
        // No kit to ask: the request ends as a show that could not open.
        OnFailed({kind, "", kind == AdKind::Rewarded ? rewardedPlacement : std::string(placement::DEFAULT)});
        return;
    }
    StartRoutine(kind == AdKind::Rewarded ? RewardAdLoadAndPlay() : InterstitialAdLoadAndPlay());
}

engine::Routine ExternalFunctions::RewardAdLoadAndPlay() { co_await LoadAndPlay(AdKind::Rewarded); }

engine::Routine ExternalFunctions::InterstitialAdLoadAndPlay() { co_await LoadAndPlay(AdKind::Interstitial); }

engine::Routine ExternalFunctions::LoadAndPlay(AdKind kind) {
    // Set before Load, so a failure reported during that very call is already recognised by
    // OnLoadFailed. The wait below ends when the ad is loaded or the routine is stopped.
    waitingForLoad = true;
    waitingKind = kind;
    if (Kit()) Kit()->Load(kind);
    while (!(Kit() && Kit()->IsLoaded(kind))) co_await engine::NextPhysicsStep();
    waitingForLoad = false;
    Play(kind);
}

void ExternalFunctions::OnLoadFailed(AdKind kind) {
    // Ads are also loaded ahead with nobody waiting; a failure of such a load, or of the other
    // kind, must not end the current request.
    if (!waitingForLoad || kind != waitingKind) return;
    waitingForLoad = false;
    // Stopped before OnFailed, whose callback may start a new request: stopping afterwards would
    // kill that request's routine too.
    StopAllRoutines();
    OnFailed({kind, "", kind == AdKind::Rewarded ? rewardedPlacement : std::string(placement::DEFAULT)});
}

// Needs a kit: both callers get here only after IsLoaded has returned true. The game is covered
// before Show, so an event raised inside that call finds the cover in place and can lift it.
void ExternalFunctions::Play(AdKind kind) {
    CoverGame(true);
    Kit()->Show(kind, kind == AdKind::Rewarded ? std::string_view(rewardedPlacement) : placement::DEFAULT);
}

void ExternalFunctions::OnFailed(const AdEvent& event) {
    // Nothing was watched: a rewarded caller hears a skip (without the player's skip event),
    // and a waiting interstitial caller goes on.
    if (!isStartAdvertise) return;
    // Lowering the flag is all an interstitial caller needs, as CheckEndOfAd then returns true.
    // For a rewarded ad it must precede the callback, which may ask for another show.
    isStartAdvertise = false;
    CoverGame(false);
    if (event.kind == AdKind::Rewarded && advertiseResult) FinishRewarded(RewardAdResult::Skip);
}

void ExternalFunctions::CoverGame(bool cover) {
    // Repeated calls with the same value do nothing, so the several paths that end a show can each
    // uncover the game.
    if (cover == covered) return;
    covered = cover;
    engine::Input::SetTouchesHeld(cover);
    if (cover) {
        auto* camera = engine::Camera::Main();
        auto* listener = camera ? camera->GetComponent<engine::AudioListener>() : nullptr;
        // Only a listener found enabled is muted and remembered, so uncovering does not switch on
        // one that was already off.
        if (listener && listener->Enabled()) {
            listener->SetEnabled(false);
            mutedListener.Reset(listener);
        }
    } else if (auto* listener = mutedListener.Get()) {
        // The remembered listener is restored rather than the main camera's, which may have
        // changed during the show.
        listener->SetEnabled(true);
        mutedListener.Reset(nullptr);
    }
}

// ---- banner ----

void ExternalFunctions::ShowBanner(BannerSize size, BannerPosition position) {
    if (Kit()) Kit()->ShowBanner(size, position);
}

void ExternalFunctions::HideBanner() {
    if (Kit()) Kit()->HideBanner();
}

void ExternalFunctions::DestroyBanner() {
    if (Kit()) Kit()->DestroyBanner();
}

// Converts the standard banner's height from screen pixels to a layout of the given fixed height:
// 150 pixels on a screen 2400 high, with a layout height of 1920, gives 120.
float ExternalFunctions::AdHeight(float fFixedResoulutionHeight) {
    engine::ScreenMetrics screen = engine::DeviceScreen::Metrics();
    // Without a screen height the division below has no meaning, so the banner takes no room.
    if (screen.pixels.y <= 0) return 0;
    return DpToPixels(STANDARD_BANNER_DP, screen.dpi) * fFixedResoulutionHeight / screen.pixels.y;
}

float ExternalFunctions::BannerHeight(float sizeDpiHeight) {
    return DpToPixels(sizeDpiHeight, engine::DeviceScreen::Metrics().dpi);
}

float ExternalFunctions::SmartBannerHeight() {
    return BannerHeight(SmartBannerDp(engine::DeviceScreen::Metrics().dpi));
}

// ---- notifications ----

void ExternalFunctions::NotificationInit() {
    if (!Kit()) return;
    if (Kit()->IsNotificationInitialized()) {
        Kit()->ShowNativeAlert("Already Initialized", "Notification module is already initalized.");
        return;
    }
    Kit()->InitializeNotifications();
}

void ExternalFunctions::SetLocalNotification(int delay, const std::string& title, const std::string& subTitle,
                                             const std::string& message) {
    if (!Kit() || !Kit()->IsNotificationInitialized()) return;
    // The badge is one above the kit's current number, so 2 becomes 3.
    LocalNotification n{
        title, subTitle, message, delay, Kit()->BadgeNumber() + 1, {{"string", std::string("OK")}, {"number", 3}}};
    Kit()->ScheduleNotification(n);
}

void ExternalFunctions::CancelLocalNotifications() {
    if (Kit() && Kit()->IsNotificationInitialized()) Kit()->CancelPendingNotifications();
}

}  // namespace moonhop
