#pragma once
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace moonhop {

/// The switchboard of the shared UI: opens the daily reward and the roulette on the
/// screen-overlay canvas and relays three requests to whichever component listens, so the
/// code that asks needs no reference to the one that acts. Everything but the camera is
/// static; one component in the game scene measures the scene when it starts.
class UIManager : public engine::Component {
public:
    static constexpr const char* MOON_POS = "MOON_CENTER_POINT";
    static constexpr const char* OVERLAY_CANVAS = "UICanvas_ScreenOverlay";
    static constexpr const char* DAILY_REWARD = "DailyReward";
    static constexpr const char* ROULETTE = "Roulette";
    /// The wheel's own canvas over the message overlay: closing a message switches the overlay
    /// off, which must not stop a wheel that is paying out.
    static constexpr const char* ROULETTE_CANVAS = "UICanvas_Roulette";

    using BonusRewardListener = std::function<void(engine::Vec3 initPos, bool isJewel, int count)>;

    static void ShowDailyReward();
    static void ShowRoulette();
    static void ToggleLoadingCircle(bool isOn);
    /// Without a position the effect starts at the moon's screen point measured at start.
    static void PlayBonusRewardEffect(std::optional<engine::Vec3> initPos, bool isJewel, int count);
    static void GrantRandomSkin(bool isSpecialSkin);

    static engine::Signal<bool>::Id SubscribeToggleLoadingCircle(std::function<void(bool)> listener);
    static void UnsubscribeToggleLoadingCircle(engine::Signal<bool>::Id id);
    static engine::Signal<bool>::Id SubscribeGrantRandomSkin(std::function<void(bool)> listener);
    static void UnsubscribeGrantRandomSkin(engine::Signal<bool>::Id id);
    using BonusId = engine::Signal<engine::Vec3, bool, int>::Id;
    static BonusId SubscribeGrantBonusReward(BonusRewardListener listener);
    static void UnsubscribeGrantBonusReward(BonusId id);

    /// The moon's screen point (pixels, origin top-left) as measured at start.
    static engine::Vec3 InitPosMoon() { return initPos_Moon; }
    static engine::RectTransform* OverlayCanvas() { return m_OverlayCanvas.Get(); }
    /// Where the wheel opens (null: it shares the overlay canvas).
    static engine::RectTransform* RouletteCanvas() { return m_RouletteCanvas.Get(); }

    /// The main camera, cached at start; it measures the moon's screen point.
    engine::Camera* Cam() const { return cam.Get(); }

    void OnStart() override;

private:
    static void CreatePopup(const char* resource, engine::RectTransform* canvas);
    /// The overlay canvas, looked up if asked for before this component's start.
    static engine::RectTransform* Overlay();

    engine::Ref<engine::Camera> cam;

    static inline engine::Ref<engine::RectTransform> m_OverlayCanvas;
    static inline engine::Ref<engine::RectTransform> m_RouletteCanvas;
    static inline engine::Vec3 initPos_Moon;
    static inline engine::Signal<bool> OnToggleLoadingCircle;
    static inline engine::Signal<bool> OnGrantRandomSkin;
    static inline engine::Signal<engine::Vec3, bool, int> OnGrantBonusReward;
};

}  // namespace moonhop
