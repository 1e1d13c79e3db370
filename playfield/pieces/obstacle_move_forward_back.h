#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// A shuttle along its own up axis between `forwardEnd` ahead and `backwardEnd` behind its
/// start. It turns `MIN_DISTANCE` before each end, so it never quite reaches either; smooth
/// shuttles slow as they near the turn.
class ObstacleMoveForwardBack : public engine::Component {
public:
    static constexpr float MIN_DISTANCE = 2.0f;

    bool isSmooth = true;
    float speed = 4.0f;
    float forwardEnd = 0;
    float backwardEnd = 0;

    engine::Vec3 initPos, destPos, dir;
    bool isForward = true;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace moonhop
