/*
 * Shows the starting point and fires the animator trigger that fits the requested state; a
 * reference that resolves to nothing just skips its own step.
 */
#include "game/look/toggle_objects.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"

namespace moonhop {

void ToggleObjects::Activate(bool /*isScaling*/, StartingPointAnimation state) {
    // Set even when there is no object to show.
    isOn = true;
    if (auto* obj = startingObj.Get()) obj->SetActive(true);
    PlayAnim(state);
}

void ToggleObjects::PlayAnim(StartingPointAnimation state) {
    auto* animator = anim.Get();
    if (!animator) return;
    if (state == StartingPointAnimation::SCALE_UP) animator->SetTrigger(TRIGGER_SCALE_UP);
    if (state == StartingPointAnimation::SCALE_DOWN) animator->SetTrigger(TRIGGER_SCALE_DOWN);
}

}  // namespace moonhop
