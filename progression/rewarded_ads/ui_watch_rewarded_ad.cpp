/*
 * Turns taps and ad outcomes into a stored watch count, and that count into the button's look. A
 * tap sets m_IsWatching and asks the game for an ad; the AdsKit signals report the outcome later,
 * and RefreshState then derives the button, its fade and the lamps from the count and stamp. Both
 * values live in ProgressPort, so a button shows another's watch only after its own next refresh.
 */
#include "progression/rewarded_ads/ui_watch_rewarded_ad.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "progression/progress_port.h"
#include "progression/rewarded_ads/ui_watch_rewarded_ad_indicator.h"
#include "progression/server_time/server_timer.h"
#include "services/sound/sound_type.h"

namespace moonhop {

namespace {

void LogWatchCount(const char* outcome, int count) {
    engine::log::Info(std::string("Torvik : ") + outcome + " to watch Rewarded AD. WatchCount is now (" +
                      std::to_string(count) + ").");
}
}  // namespace

// References already set are kept; missing ones are looked up on this object. With no lamps it
// destroys itself before subscribing, so the ids stay empty, which OnDestroy checks for.
void UIWatchRewardedAd::OnCreate() {
    if (!m_WatchButton) m_WatchButton.Reset(GetComponent<engine::Button>());
    if (!m_WatchButtonImg) m_WatchButtonImg.Reset(GetComponent<engine::Graphic>());
    std::vector<UIWatchRewardedAdIndicator*> lamps;
    Object().GetComponentsInChildren(lamps, true);
    for (auto* lamp : lamps) m_Indicators.emplace_back(lamp);
    if (m_Indicators.empty()) {
        engine::Destroy(this);
        return;
    }
    // The signals are static and the handlers capture this, so each id must be given back in
    // OnDestroy, or a later ad event would call into a destroyed button.
    subscriptions[0] = AdsKit::RewardedAdSkipped.Subscribe([this](const AdEvent& e) { OnSkipped(e); });
    subscriptions[1] = AdsKit::RewardedAdCompleted.Subscribe([this](const AdEvent& e) { OnCompleted(e); });
    // An ad that never opened was not watched: the button must not wait for it for good.
    subscriptions[2] = AdsKit::AdFailed.Subscribe([this](const AdEvent& e) {
        if (e.kind == AdKind::Rewarded) OnSkipped(e);
    });
}

void UIWatchRewardedAd::OnDestroy() {
    if (subscriptions[0]) AdsKit::RewardedAdSkipped.Unsubscribe(subscriptions[0]);
    if (subscriptions[1]) AdsKit::RewardedAdCompleted.Unsubscribe(subscriptions[1]);
    if (subscriptions[2]) AdsKit::AdFailed.Unsubscribe(subscriptions[2]);
}

void UIWatchRewardedAd::OnEnable() { RefreshState(); }

void UIWatchRewardedAd::SetInteractable(bool on) {
    if (auto* button = m_WatchButton.Get()) button->SetInteractable(on);
}

void UIWatchRewardedAd::SetWatchable(bool on) {
    m_IsWatchable = on;
    if (auto* image = m_WatchButtonImg.Get()) image->SetAlpha(on ? 1.0f : UNWATCHABLE_ALPHA);
}

// Stores -1 when the server's time can't be had. RefreshState treats a negative stamp as unusable
// and tries to take it again on each refresh.
void UIWatchRewardedAd::RecordFirstWatchTime() {
    auto* gm = ProgressPort::Instance();
    if (!gm) return;
    DateTime now;
    gm->RewardedAdFirstWatchTime =
        ServerTimer::TryGetServerTime(now, false) ? ServerTimer::ConvertDateTimeIntoTimeStamp(now) : -1;
}

void UIWatchRewardedAd::RefreshState() {
    auto* gm = ProgressPort::Instance();
    if (!gm) return;
    // Undoes the disabling done by a tap. The button stays live at the limit too, so that
    // OnClickButton can answer with the alert.
    SetInteractable(true);
    if (gm->RewardedAdWatchCount < 0 || gm->RewardedAdFirstWatchTime < 0) {
        // A damaged count is no count at all; the window restarts with the next watch.
        if (gm->RewardedAdWatchCount < 0) gm->RewardedAdWatchCount = 0;
        SetWatchable(false);
        RecordFirstWatchTime();
        for (auto& lamp : m_Indicators) {
            if (auto* l = lamp.Get()) l->SetActivated(false);
        }
        SetInteractable(false);
        engine::trace::Emit("offer", {{"count", gm->RewardedAdWatchCount},
                                      {"watchable", false},
                                      {"reset", false},
                                      {"firstWatch", gm->RewardedAdFirstWatchTime}});
        return;
    }
    bool reset = false;
    // The window's age matters only once the count is used up; below 5 the stamp's age is not
    // looked at. A reset leaves the old stamp in place, and the next counted watch, finding 0,
    // replaces it.
    if (gm->RewardedAdWatchCount >= WATCH_COUNT_MAX) {
        int remaining = 0;
        reset = ServerTimer::IsOneDayElapsedSince(gm->RewardedAdFirstWatchTime, remaining);
        if (reset) gm->RewardedAdWatchCount = 0;  // the next save carries it
        SetWatchable(reset);
    } else {
        SetWatchable(true);
    }
    int count = gm->RewardedAdWatchCount;
    for (size_t i = 0; i < m_Indicators.size(); ++i) {
        // Lamps go out from the first one on: with a count of 2 and five lamps, 0 and 1 are spent
        // and 2 to 4 stay lit.
        if (auto* lamp = m_Indicators[i].Get()) lamp->SetActivated(static_cast<int>(i) >= count);
    }
    engine::trace::Emit("offer", {{"count", count},
                                  {"watchable", m_IsWatchable},
                                  {"reset", reset},
                                  {"firstWatch", gm->RewardedAdFirstWatchTime}});
}

void UIWatchRewardedAd::OnClickButton() {
    auto* gm = ProgressPort::Instance();
    if (!gm) return;
    if (!m_IsWatchable) {
        // The button itself is silent: the watch makes its click, and a refusal makes it here.
        gm->PlaySound(static_cast<int>(SoundType::BUTTON_0), static_cast<int>(SoundType::BUTTON_1));
        gm->ShowAlert(ProgressPort::LIMIT_REWARDED_AD_ALERT);
        return;
    }
    // Both steps come before the request: if it ended within the call, the handlers would clear
    // the flag and revive the button, and setting these afterwards would leave it waiting.
    m_IsWatching = true;
    SetInteractable(false);
    gm->WatchAdAndGetCoin();
}

// Runs on every subscribed button, whichever one started the ad; the count is left alone and the
// refresh makes the button live again.
void UIWatchRewardedAd::OnSkipped(const AdEvent& /*event*/) {
    m_IsWatching = false;
    auto* gm = ProgressPort::Instance();
    LogWatchCount("Skipped", gm ? gm->RewardedAdWatchCount : 0);
    RefreshState();
}

void UIWatchRewardedAd::OnCompleted(const AdEvent& event) {
    auto* gm = ProgressPort::Instance();
    if (m_IsWatching && gm) {
        // Watching, yet the ad that finished was another's (this button's request was dropped
        // while it ran): nothing is counted, but the button is live again.
        if (event.placement == placement::FREE_COINS) {
            int before = gm->RewardedAdWatchCount;
            gm->RewardedAdWatchCount = before + 1;
            LogWatchCount("Complete", gm->RewardedAdWatchCount);
            // Stamped before the refresh below, which reads it. A count going from 0 to 1 opens a
            // window, whether it is the first ever or follows a reset; 1 to 2 keeps the stamp.
            if (before == 0) RecordFirstWatchTime();
        }
        RefreshState();
    }
    // Cleared whatever the placement, so one tap can count at most one finished ad.
    m_IsWatching = false;
}

}  // namespace moonhop
