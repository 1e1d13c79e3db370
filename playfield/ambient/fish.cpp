/*
 * Moves one pooled fish sideways in small timed steps and retires it when its swim is over.
 * Enabling draws a speed, StartMoving places the fish and starts the Move routine, and EndSwim
 * lowers the live count and gives the object back. OnDisable resets position and scale for the
 * next use.
 */
#include "playfield/ambient/fish.h"

#include <limits>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/course/course_builder.h"
#include "game/game_manager/game_roles.h"
#include "game/play_state/play_state_machine.h"
#include "playfield/pools/object_pool_manager.h"

namespace moonhop {

void Fish::OnEnable() { speed = engine::random::Cosmetic().Range(minSpeed, maxSpeed); }

void Fish::OnDisable() {
    // The swim routine stops with the object; a pooled fish waits at the origin, unmirrored.
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalScale({1, 1, 1});
}

void Fish::StartMoving(int flag, engine::Vec3 initPos, float endX, float endY) {
    directionFlag = flag < 0 ? -1 : 1;
    destPos_X = endX;
    destPos_Y = endY;
    // Only the leftward case sets the scale; swimming right relies on OnDisable having put it back
    // to 1.
    if (directionFlag == -1) transform().SetLocalScale({-1, 1, 1});
    transform().SetPosition(initPos);
    StartRoutine(Move());
}

engine::Routine Fish::Move() {
    auto* cam = engine::Camera::Main();
    camSize = cam ? cam->orthographicSize : 0;
    auto* course = game::Course();
    auto* state = game::State();
    auto* goal = course ? course->GoalLine() : nullptr;
    // Without a goal line the limit is infinite, so height alone never ends the swim.
    goalLinePos_Y = goal ? goal->transform().Position().y : std::numeric_limits<float>::infinity();
    for (;;) {
        if (transform().Position().y >= goalLinePos_Y) break;
        // A pause holds the fish still while the routine keeps running and testing for the end.
        if (!state || state->State() != PlayerState::PAUSING) {
            engine::Vec3 p = transform().Position();
            p.x += static_cast<float>(directionFlag) * engine::Time::DeltaTime() * speed;
            transform().SetPosition(p);
        }
        if (IsSwimOver()) break;
        co_await engine::WaitSeconds(STEP_WAIT);
    }
    EndSwim();
}

bool Fish::IsSwimOver() const {
    float x = transform().Position().x;
    if (directionFlag > 0 ? x > destPos_X : x < destPos_X) return true;
    auto* cam = engine::Camera::Main();
    // With `destPos_Y` 25 and a half height of 5, the swim ends once the camera is above 30.
    return cam && destPos_Y < cam->transform().Position().y - camSize;
}

void Fish::EndSwim() {
    if (auto* state = game::State()) state->CountFishOut();
    if (auto* pools = ObjectPoolManager::Instance()) pools->Free(&Object());
    // Outside a pool (or if the pool is gone) the fish simply hides.
    Object().SetActive(false);
}

}  // namespace moonhop
