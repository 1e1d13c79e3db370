// Begin, End and Cancel of a tutorial page, with its timer, its awaited action and its pause.
#include "frontend/tutorial/tutorial_page.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "frontend/tutorial/tutorial_manager.h"

namespace moonhop {

void TutorialPage::OnCreate() { _animator.Reset(Object().GetComponent<engine::Animator>()); }

// A disabled animator counts as none. It would not play the hide animation, and the page would
// wait for an OnTutorialHidden that never comes.
engine::Animator* TutorialPage::EnabledAnimator() const {
    auto* animator = _animator.Get();
    return animator && animator->Enabled() ? animator : nullptr;
}

// Unset handlers are skipped because calling an empty std::function throws.
void TutorialPage::Call(const std::vector<std::function<void()>>& handlers) {
    for (const auto& handler : handlers) {
        if (handler) handler();
    }
}

void TutorialPage::Begin() {
    auto* manager = TutorialManager::Instance();
    if (m_IsShowing || !manager || !manager->IsTutorialManagerEnabled()) return;
    m_IsShowing = true;
    engine::trace::Emit("tutorial_page", {{"name", Name}, {"showing", true}});
    if (ToggleActive) {
        Object().SetActive(true);
        if (auto* animator = EnabledAnimator()) animator->SetTrigger(SHOW_TRIGGER);
    }
    Call(OnBeginEvent);
    if (EnableTimer) {
        // End does not stop the timer, so one from an earlier showing may still run. With a 5
        // second period, a page ended at 2 and begun again at 3 would otherwise be closed at 5.
        if (timerRoutine) StopRoutine(timerRoutine);
        timerRoutine = StartRoutine(EndAfterTime());
    }
    if (EnableAction) manager->AddAwaitingActionForTutorial(*this, AwaitingAction);
    if (PauseTime) engine::Time::SetTimeScale(0);
}

engine::Routine TutorialPage::EndAfterTime() {
    // Real seconds keep the timer running while PauseTime holds the time scale at 0.
    co_await engine::WaitRealSeconds(TimerPeriod);
    // The handle is cleared before End, whose handlers may begin the page again; Begin would
    // otherwise stop the routine it is running inside.
    timerRoutine = {};
    End();
}

void TutorialPage::End() {
    if (!m_IsShowing) return;
    // Cleared first, so a timer and an action that both end the page run its end handlers once.
    m_IsShowing = false;
    engine::trace::Emit("tutorial_page", {{"name", Name}, {"showing", false}});
    if (PauseTime) engine::Time::SetTimeScale(1);
    if (ToggleActive) {
        if (auto* animator = EnabledAnimator()) {
            animator->SetTrigger(HIDE_TRIGGER);
            return;  // the hide animation ends the page through OnTutorialHidden
        }
        Object().SetActive(false);
    }
    Call(OnEndEvent);
}

void TutorialPage::Cancel() {
    if (!m_IsShowing) return;
    m_IsShowing = false;
    engine::trace::Emit("tutorial_page", {{"name", Name}, {"showing", false}});
    // A cancelled page must not leave the game frozen behind it.
    if (PauseTime) engine::Time::SetTimeScale(1);
    if (ToggleActive) Hide();
}

void TutorialPage::Hide() {
    if (auto* animator = EnabledAnimator()) {
        animator->SetTrigger(HIDE_TRIGGER);
    } else {
        Object().SetActive(false);
    }
}

// Reached once the hide trigger has played, so the end handlers run after the object is inactive.
void TutorialPage::OnTutorialHidden() {
    Object().SetActive(false);
    Call(OnEndEvent);
}

}  // namespace moonhop
