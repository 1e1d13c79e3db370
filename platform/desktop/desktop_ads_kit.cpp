/*
 * Imitates an ad network on the desktop: loads take a set delay and may find no ad, shows may
 * fail, and a house ad counts down on its own screen. A load request marks the slot of its kind,
 * and the Tick hook advances the delays, reports load results and failed shows, and runs the
 * countdown. Completed and skipped are reported from OnCloseRequested, when the player taps the
 * screen's control. Notifications and alerts are only recorded, logged or traced.
 */
#include "platform/desktop/desktop_ads_kit.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/ui/device_screen.h"
#include "platform/desktop/desktop_ad_screen.h"
#include "platform/desktop/tester_settings_file.h"

namespace moonhop {

// `problem` must point to an empty string. The chain stops at the first bad field, and the fields
// read before it are dropped too, so the result is not a mix of file values and defaults.
DesktopAdsSettings DesktopAdsSettings::FromJson(const nlohmann::json& json, std::string* problem) {
    DesktopAdsSettings read;
    bool ok = json.is_object() && ReadBoundedNumber(json, "loadDelay", MAX_TESTER_SECONDS, read.loadDelay, problem) &&
              ReadBoundedNumber(json, "fillRate", 1, read.fillRate, problem) &&
              ReadBoundedNumber(json, "failRate", 1, read.failRate, problem) &&
              ReadBoundedNumber(json, "adLength", MAX_TESTER_SECONDS, read.adLength, problem);
    if (ok) return read;
    if (problem->empty()) *problem = "not a JSON object";
    return DesktopAdsSettings{};
}

DesktopAdsSettings DesktopAdsSettings::Load(const std::filesystem::path& file, std::string* error) {
    std::string problem;
    nlohmann::json json = ReadTesterSettingsFile(file, &problem);
    DesktopAdsSettings settings = problem.empty() ? FromJson(json, &problem) : DesktopAdsSettings{};
    if (!problem.empty() && error) *error = file.string() + ": " + problem + "; using the defaults";
    return settings;
}

DesktopAdsKit::DesktopAdsKit(DesktopAdsSettings values) : settings(values) {
    hook = engine::Engine::Current().AddHook(engine::Phase::Events, [this] { Tick(); });
}

DesktopAdsKit::~DesktopAdsKit() {
    // The hook captures `this`, so it has to go before the kit does, unless the engine is already
    // gone.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().RemoveHook(hook);
    if (auto* s = screen.Get()) {
        s->Detach();
        engine::Destroy(&s->Object());
    }
}

bool DesktopAdsKit::Roll(double rate) const {
    // The two ends are settled without a draw, so rates of 1 and 0 are certain; at 0.25 a draw
    // below 0.25 succeeds.
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    return engine::random::Cosmetic().NextFloat01Exclusive() < rate;
}

DesktopAdScreen& DesktopAdsKit::Screen() {
    if (!screen) screen.Reset(&DesktopAdScreen::Create(*this));
    return *screen.Get();
}

void DesktopAdsKit::DoLoad(AdKind kind) {
    Slot& slot = slots[Index(kind)];
    if (slot.loaded || slot.loading) return;
    slot.loading = true;
    slot.wait = settings.loadDelay;
}

void DesktopAdsKit::DoShow(AdKind kind, std::string_view where) {
    AdEvent event{kind, NETWORK, std::string(where)};
    Slot& slot = slots[Index(kind)];
    // The roll comes last, so it is made only when the ad could otherwise open. Failing it leaves
    // the slot loaded for another try.
    if (showing || failing || !slot.loaded || !Roll(1 - settings.failRate)) {
        failing = event;  // told on the next frame, as a real network would
        return;
    }
    slot.loaded = false;
    showing = event;
    remaining = settings.adLength;
    // ShowAd sets the kind and resets the last shown second, and SetRemaining relies on both, so
    // the order matters.
    Screen().ShowAd(kind);
    Screen().SetRemaining(remaining);
}

void DesktopAdsKit::Tick() {
    // Unscaled time keeps loads and the countdown running when game time is slowed or stopped.
    double dt = engine::Time::UnscaledDeltaTime();
    for (size_t i = 0; i < 2; ++i) {
        Slot& slot = slots[i];
        if (!slot.loading) continue;
        slot.wait -= dt;
        if (slot.wait > 0) continue;
        slot.loading = false;
        AdKind kind = i == 0 ? AdKind::Rewarded : AdKind::Interstitial;
        slot.loaded = Roll(settings.fillRate);
        if (slot.loaded) ReportLoaded(kind);
        else ReportNoFill(kind);
    }
    if (failing) {
        // Copied and cleared before the report, because DoShow refuses a show while `failing` is
        // set and a listener may ask for one at once.
        AdEvent event = *failing;
        failing.reset();
        ReportFailed(event);
    }
    if (showing && remaining > 0) {
        remaining -= dt;
        Screen().SetRemaining(remaining);
    }
}

void DesktopAdsKit::OnCloseRequested() {
    if (!showing) return;
    AdEvent event = *showing;
    // With 1.2 seconds left, a rewarded ad ends as skipped and an interstitial stays open; at 0 or
    // below, either one completes.
    bool watched = remaining <= 0;
    if (event.kind == AdKind::Interstitial && !watched) return;  // closable only after its countdown
    // Cleared and hidden before the report, so an ad that a listener starts is neither refused nor
    // hidden again.
    showing.reset();
    Screen().HideAd();
    if (watched) ReportCompleted(event);
    else ReportSkipped(event);
}

void DesktopAdsKit::ShowBanner(BannerSize size, BannerPosition /*position*/) {
    // The desktop network has bottom banners only; a top request still gets one, below.
    bannerSize = size;
    Screen().ShowBanner(BannerHeightPixelsFor(size));
    // Traced once the strip is up, since the height reads 0 until then.
    engine::trace::Emit("banner", {{"shown", true}, {"height", BannerHeightPixels()}});
}

void DesktopAdsKit::HideBanner() {
    // No screen means no banner, so none is created just to hide it.
    if (screen) screen->HideBanner();
    engine::trace::Emit("banner", {{"shown", false}});
}

void DesktopAdsKit::DestroyBanner() { HideBanner(); }

bool DesktopAdsKit::IsBannerShown() const { return screen && screen->IsBannerShown(); }

float DesktopAdsKit::BannerHeightPixelsFor(BannerSize size) {
    float dpi = engine::DeviceScreen::Metrics().dpi;
    float dp = size == BannerSize::Smart ? SmartBannerDp(dpi) : STANDARD_BANNER_DP;
    return DpToPixels(dp, dpi);
}

float DesktopAdsKit::BannerHeightPixels() const { return IsBannerShown() ? BannerHeightPixelsFor(bannerSize) : 0; }

void DesktopAdsKit::ScheduleNotification(const LocalNotification& notification) {
    pending.push_back(notification);
    engine::trace::Emit(
        "notification",
        {{"title", notification.title}, {"delay", notification.delaySeconds}, {"badge", notification.badge}});
}

void DesktopAdsKit::CancelPendingNotifications() {
    pending.clear();
    engine::trace::Emit("notification", {{"cancelled", true}});
}

void DesktopAdsKit::ShowNativeAlert(const std::string& title, const std::string& message) {
    engine::log::Info(title + ": " + message);
    engine::trace::Emit("alert", {{"title", title}, {"message", message}});
}

}  // namespace moonhop
