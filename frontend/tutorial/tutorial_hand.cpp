// The tutorial hand: placed beside its target every frame, its picture loops the gesture.
#include "frontend/tutorial/tutorial_hand.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace moonhop {

void TutorialHand::OnEnable() {
    OnLateUpdate();
    auto* rect = finger.Get();
    if (!rect) return;
    rect->SetAnchoredPosition({});
    gesture = engine::tween::To(
                  [rect] {
                      return engine::Vec3{rect->AnchoredPosition(), 0};
                  },
                  [rect](engine::Vec3 p) { rect->SetAnchoredPosition(p.XY()); }, engine::Vec3{0, -PULL_DISTANCE, 0},
                  PULL_SECONDS)
                  .SetEase(engine::Ease::InOutQuad)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetUpdate(true)
                  .SetLink(&rect->Object());
}

void TutorialHand::OnDisable() {
    gesture.Kill();
}

void TutorialHand::OnLateUpdate() {
    auto* camera = engine::Camera::Main();
    auto* t = target.Get();
    auto* c = canvas.Get();
    auto* parent = Object().Parent();
    auto* rect = Object().GetComponent<engine::RectTransform>();
    if (!camera || !t || !c || !parent || !rect) return;
    engine::Vec3 screen = camera->WorldToScreenPoint(t->transform().Position());
    engine::Vec2 local = parent->transform().InverseTransformPoint(c->ScreenToWorld(screen.XY()));
    rect->SetAnchoredPosition(local + OFFSET);
}

}  // namespace moonhop
