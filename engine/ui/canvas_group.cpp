/*
 * Folds the enabled groups from an object up to its root into one effect, so two nested alphas of
 * 0.5 give 0.25.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/object.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject& object) {
    Effect effect;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        auto* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        effect.alpha *= group->alpha;
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        // The group's own values are already folded in; what is left out lies above it.
        if (group->ignoreParentGroups) break;
    }
    return effect;
}

}  // namespace engine
