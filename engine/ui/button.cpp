/*
 * Derives one of four states from pointer presses, highlighting and interactability, and fades the
 * target graphic's tint to that state's colour. Most setters only store a value; OnUpdate notices
 * the difference and starts the fade. Clicks go through Press, which checks interactability at
 * that moment.
 */
#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Button::OnCreate() {
    if (!target.Get()) target.Reset(GetComponent<Graphic>());
}

void Button::SetTargetGraphic(Graphic* graphic) {
    target.Reset(graphic);
    StartFade(true);
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::EffectAt(Object()).interactable; }

// The order sets the priority: a disabled button shows as disabled even while a finger holds it.
Button::State Button::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressingFingers > 0) return State::Pressed;
    if (highlighted) return State::Highlighted;
    return State::Normal;
}

Color Button::StateColor(State state) const {
    Color c;
    switch (state) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    return {mathf::Clamp01(c.r * m), mathf::Clamp01(c.g * m), mathf::Clamp01(c.b * m), mathf::Clamp01(c.a * m)};
}

// Starts from the tint shown now, so a fade interrupted halfway continues without a jump. A length
// of zero sets the colour at once, and OnUpdate then returns before dividing by it.
void Button::StartFade(bool instant) {
    shownState = CurrentState();
    Graphic* g = target.Get();
    if (!g) return;
    fadeFrom = g->Tint();
    fadeTo = StateColor(shownState);
    fadeElapsed = 0;
    fadeLength = instant ? 0 : colors.fadeDuration;
    if (fadeLength <= 0) g->SetTint(fadeTo);
}

void Button::OnEnable() { StartFade(true); }

void Button::OnDisable() {
    // Without this, a button disabled during a press could come back still looking pressed.
    pressingFingers = 0;
    if (Graphic* g = target.Get()) g->SetTint(Color::White());
}

void Button::OnUpdate() {
    // Comparing the colour as well catches a new colour block while the state stays the same.
    if (CurrentState() != shownState || StateColor(shownState) != fadeTo) StartFade(false);
    Graphic* g = target.Get();
    if (!g || fadeLength <= 0 || fadeElapsed >= fadeLength) return;
    fadeElapsed += Time::UnscaledDeltaTime();
    g->SetTint(Color::Lerp(fadeFrom, fadeTo, mathf::Clamp01(fadeElapsed / fadeLength)));
}

void Button::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) ++pressingFingers;
}

void Button::OnPointerUp(const PointerEvent&) {
    // A press ignored while not interactable can still be followed by a release, so the count must
    // not drop below zero.
    if (pressingFingers > 0) --pressingFingers;
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace engine
