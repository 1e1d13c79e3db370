/*
 * Holds a canvas group invisible and unpressable until the player's progress is loaded, then fades
 * it in. OnCreate finds or adds the group, which the other methods use unchecked. OnEnable shows
 * it at once if progress is loaded or there is no store, and otherwise subscribes Reveal to the
 * load signal. Reveal and OnDisable both drop that subscription, whose id is 0 while none is held.
 */
#include "frontend/screens/progress_reveal.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "game/game_manager/game_roles.h"
#include "game/progress/progress_store.h"
#include "progression/progress_ports.h"

namespace moonhop {

void ProgressReveal::OnCreate() {
    group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &Object().AddComponent<engine::CanvasGroup>();
}

void ProgressReveal::OnEnable() {
    auto* progress = game::Progress();
    bool loaded = !progress || progress->HasLoadedProgress();
    group->alpha = loaded ? 1.0f : 0.0f;
    group->interactable = loaded;
    if (!loaded && !subscription) subscription = WalletPort::ProgressLoaded.Subscribe([this] { Reveal(); });
}

void ProgressReveal::OnDisable() {
    if (subscription) WalletPort::ProgressLoaded.Unsubscribe(subscription);
    subscription = 0;
    fade.Kill();
    // Shown again, it is shown at once if the progress came in meanwhile.
    group->alpha = 1;
    group->interactable = true;
}

void ProgressReveal::Reveal() {
    WalletPort::ProgressLoaded.Unsubscribe(subscription);
    subscription = 0;
    // Presses are accepted from the start of the fade, not after its 0.25 seconds.
    group->interactable = true;
    engine::CanvasGroup* target = group;
    fade = engine::tween::To([target] { return target->alpha; }, [target](float a) { target->alpha = a; }, 1.0f,
                             FADE_SECONDS)
               .SetEase(engine::Ease::OutQuad)
               .SetUpdate(true)
               .SetLink(&Object());
}

}  // namespace moonhop
