#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/game_manager/play_field_ports.h"

namespace engine {
class Animator;
}

namespace moonhop {

/// The starting point at the foot of the course: shown at every stage start, scaled down
/// onto the start when a stage is entered from the menu or a game over, scaled up at the goal.
class ToggleObjects : public engine::Component, public StartingPointPort {
public:
    static constexpr const char* TRIGGER_SCALE_UP = "scaleup";
    static constexpr const char* TRIGGER_SCALE_DOWN = "scaledown";

    engine::Ref<engine::GameObject> startingObj;
    engine::Ref<engine::Animator> anim;
    bool isOn = true;

    /// `isScaling` is kept for callers and has no effect.
    void Activate(bool isScaling, StartingPointAnimation state) override;
    /// The moon plays the up-to-down transition on the animator itself, so that one sets nothing.
    void PlayAnim(StartingPointAnimation state);
};

}  // namespace moonhop
