#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// A slider that crosses the whole screen along its own x axis, turning each time its
/// sprite's edge passes a screen edge. It starts once; hidden, it stops for good.
class MovingObstacle : public engine::Component {
public:
    static constexpr float SPEED = 10.0f;

    /// World position of the screen's top-right corner, taken before the first frame.
    engine::Vec2 screenBounds;
    /// Half the width of the object's sprite in world units.
    float objectWidth = 0;

    void OnStart() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    engine::Routine Move();
};

}  // namespace moonhop
