#pragma once
#include <array>
#include <memory>
#include <utility>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class UiText;
struct Sprite;
}  // namespace engine

namespace moonhop {

/// The main menu's mission button: the mission's icon, name and progress fill, a bubble
/// that tells what to do, a blink while a reward waits, and the tap that collects it. Each
/// time the menu shows it, it checks the UTC day and asks for a new mission when one is due.
class DailyMissionButton : public engine::Component {
public:
    static constexpr float BLINK_DURATION = 0.75f;
    static constexpr float DAY_CHANGE_BLINK_DURATION = 0.5f;
    static constexpr float TOGGLE_DURATION = 1.0f;
    static constexpr float DESC_SLIDE = 50;
    static constexpr float DESC_FADE = 0.5f;
    static constexpr float DESC_HOLD = 1.0f;
    /// Canvas units kept between the bubble and the tile, and between it and the screen edge.
    static constexpr float DESC_GAP = 6;
    static constexpr float DESC_EDGE = 24;

    /// Raised when the button decides a new mission is due.
    static inline engine::Signal<> SetNewMissionEvent;

    /// The scene content the button drives, handed over when it is created.
    struct Parts {
        engine::Ref<engine::CanvasGroup> canvasGroup;
        /// The canvas the button is drawn on, to place the reward's start on screen.
        engine::Ref<engine::Canvas> UICam;
        engine::Ref<engine::Image> m_Display;
        /// Icons by mission value (JUMP, BOOST, CLEAR, COMPLETE).
        std::array<std::shared_ptr<engine::Sprite>, 4> m_DailyMissionImages;
        engine::Ref<engine::Image> m_Progress;
        /// The count so far against the target ("5/100").
        engine::Ref<engine::UiText> m_ProgressText;
        engine::Ref<engine::LocalizedText> m_DisplayName;
        engine::Ref<engine::LocalizedText> m_DescLocalText;
        engine::Ref<engine::GameObject> m_DescTr;
        engine::Ref<engine::UiText> m_DescText;
    };
    explicit DailyMissionButton(Parts parts) : scene(std::move(parts)) {}

    bool IsToggled() const { return m_IsToggled; }
    void SetToggled(bool on);
    bool IsDisplayingDesc() const { return m_IsDisplayingDesc; }
    bool IsBlinking() const { return blink.IsActive(); }

    void OnClickButton();
    /// Closes the bubble that tells what to do, if it is up (the back key does).
    void HideDescription();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CheckDay();
    void Display();
    void UpdateProgressHandler();
    void RefreshFill();
    void StartBlink(float duration, float to);
    void StopBlink();
    void ShowDescription();
    /// Puts the bubble above the tile, or else below it, inside the screen and clear of the
    /// other controls.
    void PlaceDescription(engine::RectTransform& bubble);

    Parts scene;
    bool m_IsDisplayingDesc = false;
    bool m_IsToggled = true;
    engine::Tween blink;
    engine::Tween toggle;
    engine::Sequence descShow;
    engine::Signal<>::Id progressSubscription{};
};

}  // namespace moonhop
