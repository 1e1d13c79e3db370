/*
 * Keeps animators in a table of reusable slots, and on each pass stores the main camera's view
 * before advancing the occupied slots.
 */
#include "engine/anim/animator_system.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace engine {

void AnimatorSystem::Run() {
    const TimeState& clock = OwnerEngine().Clock();
    Camera* camera = Camera::Main();
    view = camera ? std::optional<Rect>(camera->ViewRect()) : std::nullopt;
    size_t n = animators.size();  // animators enabled during the pass start next frame
    // By index, since an Add during Advance may reallocate the vector.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators[i];
        if (a) a->Advance(a->UpdatesUnscaled() ? clock.unscaledDeltaTime : clock.deltaTime);
    }
}

int AnimatorSystem::Add(Animator* animator) {
    ++live;
    if (!freeSlots.empty()) {
        int slot = freeSlots.back();
        freeSlots.pop_back();
        animators[slot] = animator;
        return slot;
    }
    animators.push_back(animator);
    return static_cast<int>(animators.size()) - 1;
}

void AnimatorSystem::Remove(int slot) {
    // A repeated Remove stops here, so no slot enters freeSlots twice.
    if (slot < 0 || slot >= static_cast<int>(animators.size()) || !animators[slot]) return;
    // Emptied, not erased, so the other slot numbers stay valid.
    animators[slot] = nullptr;
    freeSlots.push_back(slot);
    --live;
}

}  // namespace engine
