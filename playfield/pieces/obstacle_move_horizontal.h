#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// A slider between two world x positions, along the world x axis whatever its rotation.
class ObstacleMoveHorizontal : public engine::Component {
public:
    float speed = 7.5f;
    bool isLeft = true;
    float leftEnd = 0;
    float rightEnd = 0;
    /// Editor aids only: the path drawn between the ends while laying out a pattern.
    engine::Color lineColor{1, 0, 0, 1};
    bool displayGuideLine = false;

    void OnUpdate() override;
};

}  // namespace moonhop
