/*
 * Works out the insets in canvas units, raises the bottom one to cover a shown banner, and moves
 * the edges only when a value differs from the last applied.
 */
#include "frontend/kit/safe_area_fitter.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/ads_kit.h"

namespace moonhop {

void SafeAreaFitter::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    auto* canvas = Object().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return;
    engine::SafeAreaInsets insets = canvas->SafeAreaInUnits();
    if (const AdsKit* ads = AdsKit::Current(); ads && ads->IsBannerShown() && canvas->ScaleFactor() > 0) {
        // Both terms are pixels, hence the division: 40 + 160 at scale 2 gives 100 units.
        const float cover = engine::DeviceScreen::Metrics().safeArea.bottom + ads->BannerHeightPixels();
        insets.bottom = std::max(insets.bottom, cover / canvas->ScaleFactor());
    }
    // The starting -1 values let the first insets through even when all are zero.
    if (insets.left == applied.left && insets.top == applied.top && insets.right == applied.right &&
        insets.bottom == applied.bottom) {
        return;
    }
    applied = insets;
    rect->StretchToParent();
    rect->SetOffsetMin({insets.left, insets.bottom});
    rect->SetOffsetMax({-insets.right, -insets.top});
}

}  // namespace moonhop
