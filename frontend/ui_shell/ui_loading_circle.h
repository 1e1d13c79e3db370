#pragma once
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace moonhop {

/// A spinner shown while the game waits on something outside it (the server time). It
/// fades in and out on request through `UIManager::ToggleLoadingCircle` and turns on
/// real time, so it keeps turning while the game is paused.
class UILoadingCircle : public engine::Component {
public:
    float m_Duration = 0.5f;  // seconds of each fade
    float m_RotSpeed = 200;   // degrees per second, clockwise

    /// The listener of `UIManager::OnToggleLoadingCircle`.
    void Toggle(bool isOn);
    /// Shown, or on its way in (a fade-out in progress counts as hidden).
    bool IsShown() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void FadeIn();

    engine::CanvasGroup* m_CanvasGroup = nullptr;
    engine::Transform* m_ProgressTr = nullptr;
    engine::Signal<bool>::Id subscription = 0;
    engine::Tween fade;
    bool hiding = false;
};

}  // namespace moonhop
