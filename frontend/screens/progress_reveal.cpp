#include "frontend/screens/progress_reveal.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "progression/progress_port.h"

namespace moonhop {

void ProgressReveal::OnCreate() {
    group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &Object().AddComponent<engine::CanvasGroup>();
}

void ProgressReveal::OnEnable() {
    auto* progress = ProgressPort::Instance();
    bool loaded = !progress || progress->HasLoadedProgress();
    group->alpha = loaded ? 1.0f : 0.0f;
    group->interactable = loaded;
    if (!loaded && !subscription) subscription = ProgressPort::ProgressLoaded.Subscribe([this] { Reveal(); });
}

void ProgressReveal::OnDisable() {
    if (subscription) ProgressPort::ProgressLoaded.Unsubscribe(subscription);
    subscription = 0;
    fade.Kill();
    // Shown again, it is shown at once if the progress came in meanwhile.
    group->alpha = 1;
    group->interactable = true;
}

void ProgressReveal::Reveal() {
    ProgressPort::ProgressLoaded.Unsubscribe(subscription);
    subscription = 0;
    group->interactable = true;
    engine::CanvasGroup* target = group;
    fade = engine::tween::To([target] { return target->alpha; }, [target](float a) { target->alpha = a; }, 1.0f,
                             FADE_SECONDS)
               .SetEase(engine::Ease::OutQuad)
               .SetUpdate(true)
               .SetLink(&Object());
}

}  // namespace moonhop
