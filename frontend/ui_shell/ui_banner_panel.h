#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// The room a bottom banner takes: the unsafe bottom inset plus the banner itself.
float BannerCoverSize(float safeAreaBottomPixels, float adHeight);

/// A panel at the bottom of the UI that keeps the rest clear of the banner ad; it resizes
/// itself each time it is shown.
class UIBannerPanel : public engine::Component {
public:
    static constexpr float REFERENCE_HEIGHT = 1920;

    void SetBannerCoverSize();
    void OnEnable() override { SetBannerCoverSize(); }
};

}  // namespace moonhop
