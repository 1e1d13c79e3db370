#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// Plays the object's animator at a random speed, so repeated decorations move out of step.
class AnimationPlaybackSpeed : public engine::Component {
public:
    float minSpeed = 1.0f;
    float maxSpeed = 1.0f;
    void OnStart() override;
};

/// On a pooled one-shot effect: hands the effect back to its pool once its particles stop.
/// The effect's users never hand it back themselves.
class ParticleEnd : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace moonhop
