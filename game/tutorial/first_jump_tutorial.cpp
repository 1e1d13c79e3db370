// The first-jump page: two instruction lines that animate in, change on the first press, and
// an aim that follows the frog's own rule until a valid release throws the frozen frog.
#include "game/tutorial/first_jump_tutorial.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/game_manager/game_manager.h"
#include "game/jump/slingshot_aim.h"
#include "game/tutorial/tutorial_ports.h"
#include "services/comfort/play_options.h"

namespace moonhop {

// A frog assigned beforehand is kept; the game manager's is taken only when none was set.
void FirstJumpTutorial::OnCreate() {
    if (!frog) {
        if (auto* gm = GameManager::Instance()) frog = gm->frog;
    }
}

void FirstJumpTutorial::OnEnable() {
    aimControls.Cancel();  // what is held as the page opens is not a press on it
    auto* t1 = text1.Get();
    auto* t2 = text2.Get();
    // Captured just once, before any slide has moved the lines; a later capture could take a
    // displaced position for the resting place.
    if (!homesKnown && t1 && t2) {
        text1Home = t1->Rect().AnchoredPosition();
        text2Home = t2->Rect().AnchoredPosition();
        homesKnown = true;
    }
    // The step stays at -1 until both lines are in, then becomes 0. A press moves it to 1 while
    // they fade out, 2 is the aiming step with the second pair of lines, and 3 means the frog has
    // been thrown.
    SetStep(-1);
    ShowLines("TapAndHold", "ChooseDirection", 0);
}

// Stopping the sequence can leave a line partway through its slide, so both are put back at their
// resting places. The tweening flag is cleared here rather than left to the sequence's last
// callback, because OnUpdate ignores input while it is set.
void FirstJumpTutorial::OnDisable() {
    lines.Kill();
    m_IsTweening = false;
    SetStep(-1);
    auto* t1 = text1.Get();
    auto* t2 = text2.Get();
    if (homesKnown && t1 && t2) {
        t1->Rect().SetAnchoredPosition(text1Home);
        t2->Rect().SetAnchoredPosition(text2Home);
    }
}

// Setting the current step again does nothing, so the trace gets one event per real change.
void FirstJumpTutorial::SetStep(int step) {
    if (step == currStep) return;
    currStep = step;
    engine::trace::Emit("tutorial", {{"page", PAGE_NAME}, {"step", step}});
}

// The tween holds a bare pointer to the text, so the text must outlive it.
engine::Tween FirstJumpTutorial::Fade(engine::UiText& text, float to) {
    engine::UiText* target = &text;
    return engine::tween::To([target] { return target->Alpha(); }, [target](float a) { target->SetAlpha(a); }, to,
                             TEXT_FADE_SECONDS)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true);
}

/// A line fades in while it slides from a little to the right back to its place.
engine::Tween FirstJumpTutorial::LineIn(engine::UiText& text, engine::Vec2 home) {
    engine::Tween slide = engine::tween::AnchorMove(text.Rect(), home, TEXT_FADE_SECONDS)
                              .From(engine::Vec3{home.x + TEXT_SLIDE_OFFSET, home.y, 0})
                              .SetEase(engine::Ease::OutQuad)
                              .SetUpdate(true);
    engine::Sequence both = engine::tween::NewSequence();
    both.Append(Fade(text, 1)).Join(slide).SetUpdate(true);
    return both;
}

// The second line starts after the first has settled, so with 0.5 s each the step changes after
// about a second. Both are made transparent before their terms change, so the new words are not
// seen before they fade in.
void FirstJumpTutorial::ShowLines(const char* term1, const char* term2, int stepAfter) {
    auto* t1 = text1.Get();
    auto* t2 = text2.Get();
    if (!t1 || !t2) {
        SetStep(stepAfter);  // a page without its lines still teaches the jump
        return;
    }
    t1->SetAlpha(0);
    t2->SetAlpha(0);
    t1->SetTerm(term1);
    t2->SetTerm(term2);
    m_IsTweening = true;
    lines = engine::tween::NewSequence();
    lines.Append(LineIn(*t1, text1Home))
        .Append(LineIn(*t2, text2Home))
        .AppendCallback([this, stepAfter] {
            m_IsTweening = false;
            SetStep(stepAfter);
        })
        .SetUpdate(true)
        .SetLink(&Object());
}

void FirstJumpTutorial::OnUpdate() {
    // Read every frame, animating or not, so a key pressed meanwhile is not taken for a
    // press once the lines have settled.
    const bool oneSwitch = play_options::IsOn(PlayOption::ONE_SWITCH);
    const AimControls::Reading controls = aimControls.Update(engine::Time::UnscaledDeltaTime(), oneSwitch);
    if (m_IsTweening) {
        // Dropping the press here keeps one begun during the animation from acting as a hold or
        // release afterwards.
        if (controls.phase != AimControls::Phase::Idle) aimControls.Cancel();
        return;
    }
    // With the one switch on, touches are not looked at, even while the switch is idle. Otherwise
    // keys and controller take precedence over a finger in any frame where they are in use.
    if (oneSwitch || controls.phase != AimControls::Phase::Idle) {
        OnControls(controls);
        return;
    }
    if (engine::Input::TouchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began: OnPress(touch); break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: OnRelease(); break;
        default: OnHold(touch); break;
    }
}

void FirstJumpTutorial::OnControls(const AimControls::Reading& controls) {
    switch (controls.phase) {
        case AimControls::Phase::Idle: return;
        // The press also sets the aim in the same frame, so a stale aim from an earlier pull is
        // replaced at once.
        case AimControls::Phase::Pressed: Advance(); [[fallthrough]];
        case AimControls::Phase::Held: SetAim(slingshot::FromPull(controls.pull)); return;
        case AimControls::Phase::Released: OnRelease(); return;
    }
}

void FirstJumpTutorial::SetAim(const slingshot::Aim& aim) {
    tempDir = aim.tempDir;
    fireDir = aim.fireDir;
    firePower = aim.firePower;
}

void FirstJumpTutorial::OnPress(const engine::Touch& touch) {
    Advance();
    initMousePos = {touch.position, 0};
}

// What a press does depends on the step: at 0 it swaps the first pair of lines for the second, at
// 2 it shows the aim pointer, and at any other step it does nothing.
void FirstJumpTutorial::Advance() {
    if (currStep == 0) {
        SetStep(1);
        auto* t1 = text1.Get();
        auto* t2 = text2.Get();
        if (t1 && t2) {
            m_IsTweening = true;
            lines = engine::tween::NewSequence();
            lines.Append(Fade(*t1, 0))
                .Join(Fade(*t2, 0))
                .AppendCallback([this] { ShowLines("SwipeDown", "Release", 2); })
                .SetUpdate(true)
                .SetLink(&Object());
        } else {
            SetStep(2);
        }
    } else if (currStep == 2) {
        TogglePointer(true);
    }
}

// Without a camera the screen point is returned unchanged.
engine::Vec3 FirstJumpTutorial::ScreenToWorld(engine::Vec3 screen) {
    // Looked up on first use: the main camera may register after this page was created.
    if (!cam.Get()) cam.Reset(engine::Camera::Main());
    auto* camera = cam.Get();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void FirstJumpTutorial::OnHold(const engine::Touch& touch) {
    currMousePos = {touch.position, 0};
    // Both ends of the drag are converted on every call, so they are measured through the same
    // camera view even if the camera has moved since the press.
    SetAim(slingshot::FromDrag(ScreenToWorld(initMousePos), ScreenToWorld(currMousePos)));
}

// A pull that cannot launch just hides the pointer. The step stays at 2, so the player can try
// again.
void FirstJumpTutorial::OnRelease() {
    if (currStep == 2 && slingshot::CanLaunch(fireDir, firePower)) {
        FireTutorialJump();
    } else {
        TogglePointer(false);
    }
}

// Moving to step 3 first means a further release cannot throw again and OnLateUpdate stops driving
// the pointer. The pause is released and the frozen body made Dynamic before Jump, since a body
// that is not dynamic does not respond to forces.
void FirstJumpTutorial::FireTutorialJump() {
    SetStep(3);
    auto* gm = GameManager::Instance();
    if (gm) {
        gm->State().ReleaseTutorialPause();
        gm->SetIsTutorialFirstJumpClear(true);
    }
    if (frog) {
        if (auto* body = frog->Body()) body->SetBodyType(engine::BodyType::Dynamic);
        frog->Jump(fireDir.XY(), firePower, false, {});
    }
    // Ends this page, so it comes last.
    if (gm && gm->tutorialManager) gm->tutorialManager->BroadcastTutorialAction(COMPLETE_ACTION);
}

void FirstJumpTutorial::TogglePointer(bool on) {
    if (frog) frog->TogglePointer(on);
}

// Runs after OnUpdate, so the pointer shows this frame's aim. Its strength is a share of the
// maximum force: half of FORCE_LIMIT_MAX gives 0.5.
void FirstJumpTutorial::OnLateUpdate() {
    if (currStep != 2 || !frog) return;
    frog->UpdatePointer((fireDir * firePower).XY(), firePower / FORCE_LIMIT_MAX);
}

}  // namespace moonhop
