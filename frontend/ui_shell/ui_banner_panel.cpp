/*
 * Gives the strip at the foot of the UI its height, recomputed on enable and on every update from
 * the screen, the ads kit and the parent canvas, with no state of its own kept in between.
 */
#include "frontend/ui_shell/ui_banner_panel.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device_screen.h"
#include "engine/ui/rect_transform.h"
#include "platform/ads_kit.h"
#include "services/ads/external_functions.h"

namespace moonhop {

float BannerCoverSize(float safeAreaBottomPixels, float bannerPixels) { return safeAreaBottomPixels + bannerPixels; }

void UIBannerPanel::SetBannerCoverSize() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const AdsKit* kit = AdsKit::Current();
    const engine::ScreenMetrics screen = engine::DeviceScreen::Metrics();
    // Until the kit shows its banner, the standard banner's height (AdHeight in screen pixels).
    const float banner =
        kit && kit->IsBannerShown() ? kit->BannerHeightPixels() : ExternalFunctions::AdHeight(screen.pixels.y);
    const auto* canvas = Object().GetComponentInParent<engine::Canvas>();
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    // The sum is in screen pixels and SizeDelta in canvas units: an inset of 30 and a banner of
    // 150 at scale 2 give 90.
    const float height = BannerCoverSize(screen.safeArea.bottom, banner) / scale;
    // Runs on every update, so it writes only on a change; the width stays.
    if (rect->SizeDelta().y != height) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

}  // namespace moonhop
