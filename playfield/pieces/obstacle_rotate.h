#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// A spinner: turns clockwise about its own centre at `speed` degrees per second.
class ObstacleRotate : public engine::Component {
public:
    float speed = 20.0f;
    void OnUpdate() override;
};

/// A spin in place about the object's own up axis, seen edge-on: the width follows the cosine
/// of the angle, a fixed 100 degrees per second.
class ObjectRotate : public engine::Component {
public:
    static constexpr float SPEED = 100.0f;
    void OnCreate() override;
    void OnUpdate() override;
    float Angle() const { return angle; }

private:
    float angle = 0;
    float baseScaleX = 1;
};

}  // namespace moonhop
