#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace moonhop {

/// A ring of light that pulses at the stage's start while the game waits for the launch:
/// each pulse grows and fades in a second, then a second without ring; it stops once play runs.
class RingLight : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Wave();
    bool IsWaiting() const;

    engine::Ref<engine::SpriteRenderer> rd;
    engine::RoutineHandle wave;
    float t = 0;
};

}  // namespace moonhop
