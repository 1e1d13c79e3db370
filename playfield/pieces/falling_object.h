#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// Falls and turns while shown, until it is well below the screen as it was when the object
/// was made; shown again, it restarts from where it is with a fresh angle.
class FallingObject : public engine::Component {
public:
    static constexpr float OFFSET = 3.0f;
    static constexpr float STEP_WAIT = 0.02f;

    float rotatingSpeed = 100.0f;
    float fallingSpeed = 5.0f;
    float yValue_min = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Fall();
    engine::RoutineHandle falling;
};

}  // namespace moonhop
