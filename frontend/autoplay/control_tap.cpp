/*
 * Presses a named UI control by pushing finger events into the platform's queue, and offers the
 * two checks this needs. ControlTapper looks the control up on each update until it is usable and
 * has a screen position, pushes the press, then pushes the release and destroys itself.
 */
#include "frontend/autoplay/control_tap.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/platform_events.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device_screen.h"
#include "engine/ui/rect_transform.h"

namespace moonhop {

namespace {
constexpr int FINGER = 0;
constexpr int HOLD_FRAMES = 2;
}  // namespace

bool IsUsable(const engine::GameObject* control) {
    if (!control || !control->ActiveInHierarchy()) return false;
    auto* button = control->GetComponent<engine::Button>();
    // A control without a Button needs only to be active.
    return !button || button->IsInteractable();
}

std::optional<engine::Vec2> ControlScreenCenter(engine::GameObject& control) {
    auto* canvas = control.GetComponentInParent<engine::Canvas>();
    auto* rect = control.GetComponent<engine::RectTransform>();
    if (!canvas || !rect) return std::nullopt;
    return canvas->WorldToScreen(rect->WorldCenter());
}

void ControlTapper::OnUpdate() {
    const int64_t now = engine::Time::FrameCount();
    const engine::Vec2 screen = engine::DeviceScreen::Pixels();
    // A negative releaseFrame means nothing is pressed yet. A press on frame 100 is released on
    // the first update from frame 102.
    if (releaseFrame >= 0) {
        if (now < releaseFrame) return;
        engine::PushFingerEvent(engine::InputEvent::Kind::FingerUp, FINGER, at, screen);
        Destroy(this);
        return;
    }
    engine::GameObject* control = engine::FindObject(controlName);
    if (!IsUsable(control)) return;
    auto center = ControlScreenCenter(*control);
    if (!center) return;
    at = *center;
    engine::PushFingerEvent(engine::InputEvent::Kind::FingerDown, FINGER, at, screen);
    releaseFrame = now + HOLD_FRAMES;
}

}  // namespace moonhop
