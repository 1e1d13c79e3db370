#include "frontend/ui_shell/ui_banner_panel.h"

#include "engine/core/object.h"
#include "engine/ui/device_screen.h"
#include "engine/ui/rect_transform.h"
#include "services/ads/external_functions.h"

namespace moonhop {

float BannerCoverSize(float safeAreaBottomPixels, float adHeight) { return safeAreaBottomPixels + adHeight; }

void UIBannerPanel::SetBannerCoverSize() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::ScreenMetrics screen = engine::DeviceScreen::Metrics();
    float v = BannerCoverSize(screen.safeArea.bottom, ExternalFunctions::AdHeight(REFERENCE_HEIGHT));
    rect->SetOffsetMin({rect->OffsetMin().x, v});
    rect->SetSizeDelta({rect->SizeDelta().x, v});
}

}  // namespace moonhop
