#include "playfield/pieces/falling_object.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "playfield/pieces/screen_edges.h"

namespace moonhop {

void FallingObject::OnCreate() { yValue_min = ScreenBottomInWorld() - OFFSET; }

void FallingObject::OnEnable() { falling = StartRoutine(Fall()); }

void FallingObject::OnDisable() {
    if (IsRunning(falling)) StopRoutine(falling);
}

engine::Routine FallingObject::Fall() {
    engine::Vec3 p = transform().Position();
    float angle = 0;
    // Each step moves by the frame it runs in and steps come at most every STEP_WAIT: on
    // frames shorter than that the fall is slower than `fallingSpeed`, as the course was tuned.
    while (transform().Position().y > yValue_min) {
        float dt = engine::Time::DeltaTime();
        angle += rotatingSpeed * dt;
        p.y -= fallingSpeed * dt;
        transform().SetLocalRotation(angle);
        transform().SetPosition(p);
        co_await engine::WaitSeconds(STEP_WAIT);
    }
}

}  // namespace moonhop
