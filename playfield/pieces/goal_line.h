#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace moonhop {

/// The goal: crossing it clears the stage, with the line's effect flashing where the frog
/// crossed.
class GoalLine : public engine::Component {
public:
    static constexpr const char* HASH_GOAL = "goal";

    engine::Ref<engine::GameObject> lineEffect;
    engine::Ref<engine::Animator> lineAnim;

    void OnTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace moonhop
