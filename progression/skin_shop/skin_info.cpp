/*
 * Tints a carousel slot by ownership and drives its unlock overlay. The slot starts with the
 * overlay hidden; Unlock shows it and fires the trigger, after which IsUnlockComplete must be
 * polled, since that poll also hides the overlay at the end.
 */
#include "progression/skin_shop/skin_info.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "progression/progress_ports.h"
#include "progression/skin_shop/special_skin_display.h"

namespace moonhop {

void SkinInfo::OnStart() {
    UpdateSkinColor();
    UpdateLockState();
}

void SkinInfo::UpdateSkinColor() {
    bool owned = ports && ports.skins->IsInInventory(skin);
    // Only ever raised here: a refresh that finds the skin not owned grays the slot but leaves the
    // flag as it was.
    if (owned) isPurchased = true;
    for (auto& graphic : skinGraphics) {
        if (auto* g = graphic.Get()) g->SetColor(owned ? COLOR_WHITE : COLOR_GRAY);
    }
    if (owned && IsSpecial()) {
        if (auto* display = specialDisplay.Get()) display->Activate();
    }
}

engine::GameObject* SkinInfo::LockOverlay() const {
    auto* animator = lockAnimator.Get();
    return animator ? &animator->Object() : nullptr;
}

void SkinInfo::UpdateLockState() {
    if (auto* overlay = LockOverlay()) overlay->SetActive(false);
}

void SkinInfo::Unlock() {
    auto* overlay = LockOverlay();
    if (!overlay) return;
    if (!overlay->ActiveSelf()) overlay->SetActive(true);
    lockAnimator->SetTrigger(HASH_UNLOCK);
}

bool SkinInfo::IsUnlockComplete() {
    auto* animator = lockAnimator.Get();
    // Without an overlay there is nothing to wait for.
    if (!animator) return true;
    // The state is checked first because another state's time could already be past 1. Within the
    // unlock, 0.8 or exactly 1 still waits; 1.02 finishes.
    if (!animator->IsInState(UNLOCK_NAME) || animator->NormalizedTime() <= 1) return false;
    animator->Object().SetActive(false);
    return true;
}

void SkinInfo::SetLayerOnTopOrDown(bool isOnTop) {
    sortingOrder = isOnTop ? 1 : 0;
    // Sibling order is draw order: the centred slot goes last among the slots.
    if (isOnTop && Object().Parent() &&
        Object().SiblingIndex() != static_cast<int>(Object().Parent()->Children().size()) - 1) {
        // With five siblings, a slot already at index 4 skips this call, so repeated calls don't
        // reorder.
        Object().SetAsLastSibling();
    }
}

}  // namespace moonhop
