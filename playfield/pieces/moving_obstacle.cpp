#include "playfield/pieces/moving_obstacle.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "playfield/pieces/screen_edges.h"

namespace moonhop {

void MovingObstacle::OnStart() {
    screenBounds = ScreenTopRightInWorld();
    auto* sprite = Object().GetComponentInChildren<engine::SpriteRenderer>(true);
    objectWidth = sprite ? sprite->WorldSize().x * 0.5f : 0.0f;
    StartRoutine(Move());
}

engine::Routine MovingObstacle::Move() {
    float xMin = objectWidth - screenBounds.x;
    float xMax = screenBounds.x - objectWidth;
    float speed = SPEED;
    while (true) {
        engine::Transform& tr = transform();
        float x = tr.Position().x;
        // Turn only when heading further out: a slider placed beyond an edge then walks back
        // in instead of flipping every frame on the spot.
        float outward = speed * tr.Right().x;
        if (x < xMin && outward < 0) {
            speed = -speed;
        } else if (x > xMax && outward > 0) {
            speed = -speed;
        }
        tr.SetPosition(tr.Position() + engine::Vec3(tr.Right() * (speed * engine::Time::DeltaTime())));
        co_await engine::NextFrame();
    }
}

}  // namespace moonhop
