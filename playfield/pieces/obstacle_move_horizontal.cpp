/*
 * Moves the object a step each frame and turns it round at the ends.
 */
#include "playfield/pieces/obstacle_move_horizontal.h"

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace moonhop {

void ObstacleMoveHorizontal::OnUpdate() {
    engine::Transform& tr = transform();
    engine::Vec3 position = tr.Position();
    // Only the end ahead is tested, so overshooting leftEnd cannot flip the direction again on the
    // next frame.
    if (isLeft && position.x <= leftEnd) {
        isLeft = false;
    } else if (!isLeft && position.x >= rightEnd) {
        isLeft = true;
    }
    float step = speed * engine::Time::DeltaTime();
    position.x += isLeft ? -step : step;
    tr.SetPosition(position);
}

}  // namespace moonhop
