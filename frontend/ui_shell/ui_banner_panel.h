#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// The room a bottom banner takes, in screen pixels: the unsafe bottom inset plus the banner.
float BannerCoverSize(float safeAreaBottomPixels, float bannerPixels);

/// The strip at the foot of the UI that keeps the rest clear of the banner ad (anchored to the
/// bottom edge, pivot at its foot). It is as high as the ads kit's banner (the standard banner's height until the
/// kit shows one) plus the unsafe inset, in its canvas's units, and follows the banner as it
/// comes and changes.
class UIBannerPanel : public engine::Component {
public:
    void SetBannerCoverSize();
    void OnEnable() override { SetBannerCoverSize(); }
    void OnUpdate() override { SetBannerCoverSize(); }
};

}  // namespace moonhop
