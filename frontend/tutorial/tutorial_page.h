#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
}

namespace moonhop {

/// A named piece of tutorial UI: shown and hidden by the tutorial manager, optionally pausing
/// the game while up, ending itself after a time or when an announced player action arrives.
class TutorialPage : public engine::Component {
public:
    static constexpr const char* SHOW_TRIGGER = "showTutorial";
    static constexpr const char* HIDE_TRIGGER = "hideTutorial";

    // ---- set in the scene ----
    std::string Name = "TutorialName";
    bool ToggleActive = true;
    bool PauseTime = false;
    bool EnableTimer = false;
    float TimerPeriod = 5;  // real seconds
    bool EnableAction = false;
    std::string AwaitingAction;
    std::vector<std::function<void()>> OnBeginEvent;
    std::vector<std::function<void()>> OnEndEvent;

    void Begin();
    void End();
    void Cancel();
    /// Called by the page's hide animation once it has played.
    void OnTutorialHidden();
    bool IsShowing() const { return m_IsShowing; }

    void OnCreate() override;

private:
    void Hide();
    engine::Routine EndAfterTime();
    static void Call(const std::vector<std::function<void()>>& handlers);
    engine::Animator* EnabledAnimator() const;

    bool m_IsShowing = false;
    engine::Ref<engine::Animator> _animator;
    engine::RoutineHandle timerRoutine;
};

}  // namespace moonhop
