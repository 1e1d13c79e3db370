#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace moonhop {

/// A decorative fish swimming across the background. The generator hands it a side, a start
/// and a far end; it swims at its own speed until it passes the far end, rises to the goal
/// line or is left far below the view, then lowers the live-fish count and goes back to its pool.
class Fish : public engine::Component {
public:
    static constexpr double STEP_WAIT = 0.02;  // game seconds between swimming steps

    float minSpeed = 1.2f;  // world units per second
    float maxSpeed = 2.4f;
    float speed = 0;

    /// `directionFlag` +1 swims right, -1 left (mirrored art). The swim ends past `destPos_X`,
    /// or once the bottom of the view has risen above `destPos_Y`.
    void StartMoving(int directionFlag, engine::Vec3 initPos, float destPos_X, float destPos_Y);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Move();
    bool IsSwimOver() const;
    void EndSwim();

    int directionFlag = 1;
    float destPos_X = 0;
    float destPos_Y = 0;
    float camSize = 0;
    float goalLinePos_Y = 0;
};

}  // namespace moonhop
