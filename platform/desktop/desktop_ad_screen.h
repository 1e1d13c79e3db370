#pragma once
#include <string>
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "platform/ads_kit.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class RectTransform;
class UiText;
}  // namespace engine

namespace moonhop {

class DesktopAdsKit;

/// What the desktop ads kit puts on screen, on a canvas above every other: the full-screen
/// house ad with its countdown and close control, and the bottom banner. An ad's fingers
/// never reach the game (the game's touches are held meanwhile), so the screen reads them
/// from the platform itself.
class DesktopAdScreen : public engine::Component {
public:
    static constexpr int SORTING_ORDER = 1000;
    /// The close control's object names: early close of a rewarded ad, and the close once
    /// the countdown is over.
    static constexpr const char* SKIP_BUTTON = "AdSkipButton";
    static constexpr const char* CLOSE_BUTTON = AD_CLOSE_CONTROL;

    /// The screen on its own canvas, built hidden; it survives scene loads.
    static DesktopAdScreen& Create(DesktopAdsKit& kit);

    void ShowAd(AdKind kind);
    /// Seconds left on the countdown; at 0 the ad may be closed (a rewarded one has paid).
    void SetRemaining(double seconds);
    void HideAd();
    void ShowBanner(float heightPixels);
    void HideBanner();
    bool IsBannerShown() const;
    void Detach() { kit = nullptr; }

    void OnUpdate() override;

private:
    void Build();
    void BuildAd(engine::GameObject& canvas);
    void BuildBanner(engine::GameObject& canvas);
    /// A finger that went down and came up on the live close control closes the ad.
    void ReadFingers();
    engine::Button* LiveControl() const;
    void FitBanner();
    void FitToLabel(engine::GameObject& control);

    DesktopAdsKit* kit = nullptr;
    AdKind kind = AdKind::Interstitial;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> ad, banner, skip, close, countdownCircle;
    engine::Ref<engine::UiText> countdown, footer;
    std::string fittedBannerText;  // the banner's line as last fitted, in the player's language
    float bannerPixels = 0;
    int pressedFinger = -1;
    int shownSeconds = -1;
};

}  // namespace moonhop
