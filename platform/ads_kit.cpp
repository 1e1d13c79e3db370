/*
 * Every ad request and outcome passes through here so that it is traced the same way for each kit.
 * `Load` and `Show` trace and then call the kit's own `DoLoad` or `DoShow`; the kit answers later
 * through the `Report...` methods, which trace and, except for a plain load, raise a static
 * signal.
 */
#include "platform/ads_kit.h"

#include "engine/core/trace.h"

namespace moonhop {

namespace {
AdsKit* installed = nullptr;

void Trace(AdKind kind, std::string_view step, std::string_view where = {}) {
    engine::trace::Emit("ad", {{"kind", AdKindName(kind)}, {"step", step}, {"placement", where}});
}
}  // namespace

std::string_view AdKindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

float DpToPixels(float dp, float dpi) { return dpi / 160 * dp; }

float SmartBannerDp(float dpi) { return dpi <= 400 ? 32.0f : dpi <= 720 ? 50.0f : 90.0f; }

AdsKit* AdsKit::Current() { return installed; }

// Only the pointer is swapped and nothing is deleted, so the caller keeps ownership of both kits.
AdsKit* AdsKit::Install(AdsKit* kit) {
    AdsKit* previous = installed;
    installed = kit;
    return previous;
}

void AdsKit::Load(AdKind kind) {
    Trace(kind, "load");
    DoLoad(kind);
}

void AdsKit::Show(AdKind kind, std::string_view where) {
    Trace(kind, "show", where);
    DoShow(kind, where);
}

void AdsKit::ReportLoaded(AdKind kind) { Trace(kind, "loaded"); }

void AdsKit::ReportNoFill(AdKind kind) {
    // Traced before raising, so a listener that loads again at once appears after this step.
    Trace(kind, "nofill");
    AdLoadFailed.Raise(kind);
}

void AdsKit::ReportCompleted(const AdEvent& event) {
    Trace(event.kind, "complete", event.placement);
    if (event.kind == AdKind::Rewarded) RewardedAdCompleted.Raise(event);
    else InterstitialAdCompleted.Raise(event);
}

void AdsKit::ReportSkipped(const AdEvent& event) {
    Trace(event.kind, "skip", event.placement);
    RewardedAdSkipped.Raise(event);
}

void AdsKit::ReportFailed(const AdEvent& event) {
    Trace(event.kind, "fail", event.placement);
    AdFailed.Raise(event);
}

}  // namespace moonhop
