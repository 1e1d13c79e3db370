// The tutorial hand: placed beside its target every frame, its picture loops the gesture.
#include "frontend/tutorial/tutorial_hand.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frontend/tutorial/canvas_projection.h"

namespace moonhop {

void TutorialHand::OnEnable() {
    // The hand is placed at once, so it does not show at an old position until the next late
    // update.
    OnLateUpdate();
    auto* rect = finger.Get();
    if (!rect) return;
    // The pull then runs its full length from 0 to -160; a finger left part-way by an earlier
    // disable would shorten it.
    rect->SetAnchoredPosition({});
    gesture = engine::tween::AnchorMove(*rect, {0, -PULL_DISTANCE}, PULL_SECONDS)
                  .SetEase(engine::Ease::InOutQuad)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetUpdate(true);
}

void TutorialHand::OnDisable() { gesture.Kill(); }

void TutorialHand::OnLateUpdate() {
    auto* t = target.Get();
    auto* c = canvas.Get();
    auto* parent = Object().Parent();
    auto* rect = Object().GetComponent<engine::RectTransform>();
    // Without a target, canvas, parent or rect, the hand keeps its last position.
    if (!t || !c || !parent || !rect) return;
    // The point is converted into the parent's space because the anchored position is set relative
    // to that parent.
    if (auto local = CanvasLocalPoint(t->transform().Position(), *c, parent->transform())) {
        rect->SetAnchoredPosition(*local + OFFSET);
    }
}

}  // namespace moonhop
