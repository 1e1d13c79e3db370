#include "frontend/ui_shell/ui_banner_panel.h"

#include "engine/core/object.h"
#include "engine/ui/device_screen.h"
#include "engine/ui/rect_transform.h"

namespace moonhop {

float AdHeight(float fFixedResoulutionHeight, float dpi, float screenHeightPixels) {
    if (screenHeightPixels <= 0) return 0;
    return dpi * fFixedResoulutionHeight / screenHeightPixels / 160 * 50;
}

float BannerCoverSize(float safeAreaBottomPixels, float adHeight) { return safeAreaBottomPixels + adHeight; }

void UIBannerPanel::SetBannerCoverSize() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::ScreenMetrics screen = engine::DeviceScreen::Metrics();
    float v = BannerCoverSize(screen.safeArea.bottom, AdHeight(REFERENCE_HEIGHT, screen.dpi, screen.pixels.y));
    rect->SetOffsetMin({rect->OffsetMin().x, v});
    rect->SetSizeDelta({rect->SizeDelta().x, v});
}

}  // namespace moonhop
