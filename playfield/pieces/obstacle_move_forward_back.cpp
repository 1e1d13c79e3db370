#include "playfield/pieces/obstacle_move_forward_back.h"

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace moonhop {

void ObstacleMoveForwardBack::OnStart() {
    initPos = transform().Position();
    destPos = initPos + engine::Vec3(transform().Up() * forwardEnd);
    dir = (destPos - initPos).Normalized();
}

void ObstacleMoveForwardBack::OnUpdate() {
    engine::Transform& tr = transform();
    engine::Vec3 position = tr.Position();
    float dt = engine::Time::DeltaTime();
    if ((destPos - position).Length() > MIN_DISTANCE) {
        if (isSmooth) {
            tr.SetPosition(engine::Vec3::Lerp(position, destPos, dt));
        } else {
            tr.SetPosition(position + dir * (speed * dt));
        }
        return;
    }
    // The up axis is read afresh at each turn, so a shuttle on a turning parent follows it.
    engine::Vec3 up(tr.Up());
    destPos = isForward ? initPos - up * backwardEnd : initPos + up * forwardEnd;
    isForward = !isForward;
    dir = -dir;
}

}  // namespace moonhop
