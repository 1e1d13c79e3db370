#pragma once
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace moonhop {

/// The animated hand of the first-jump tutorial: it stays beside the frozen frog and shows
/// the gesture, a press followed by a pull down, over and over on real time.
class TutorialHand : public engine::Component {
public:
    /// Where the fingertip rests relative to the target's screen point (canvas units).
    static constexpr engine::Vec2 OFFSET{70, -150};
    static constexpr float PULL_DISTANCE = 160;
    static constexpr float PULL_SECONDS = 0.9f;

    // ---- set in the scene ----
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::RectTransform> finger;  // the picture that moves
    engine::Ref<engine::Canvas> canvas;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    engine::Tween gesture;
};

}  // namespace moonhop
