#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "services/tuning/tuning.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace moonhop {

/// The springy block: throws the frog along the block's own up axis from the block's centre,
/// so the block's rotation in a pattern sets the direction of the boost.
class JumpingBlock : public engine::Component {
public:
    static constexpr const char* HASH_JUMP = "jump";
    static constexpr const char* JUMP_PARTICLE_NAME = "Jump_Particle";

    float jumpingPower = Tuning::Current().course.jumpingPower;
    /// Where the boost particles appear; the block itself when unset.
    engine::Ref<engine::GameObject> particlePoint;
    /// Raised on a boost during a tutorial pause, for the springy-block tutorial.
    engine::Signal<> tutorialJumpingBlockEvent;

    void OnCreate() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    engine::Ref<engine::Animator> anim;
};

}  // namespace moonhop
