#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class CanvasGroup;
}

namespace moonhop {

/// The menu's achievements button: seen and usable only while the device is online and the
/// player is signed in to the game service.
class ShowAchievementButton : public engine::Component {
public:
    explicit ShowAchievementButton(engine::CanvasGroup& group) : canvasGroup(&group) {}
    void OnStart() override;
    void OnUpdate() override;
    /// The button's tap.
    static void OnClick();

private:
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

/// A developer's shortcut to the achievements screen, shown whatever the sign-in state.
class TestButton : public engine::Component {
public:
    static void OnClick() { ShowAchievementButton::OnClick(); }
};

}  // namespace moonhop
