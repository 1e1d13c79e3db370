#include "playfield/pieces/obstacle_rotate.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace moonhop {

void ObstacleRotate::OnUpdate() {
    engine::Transform& tr = transform();
    tr.SetLocalRotation(tr.LocalRotation() - speed * engine::Time::DeltaTime());
}

void ObjectRotate::OnCreate() { baseScaleX = transform().LocalScale().x; }

void ObjectRotate::OnUpdate() {
    angle = std::fmod(angle + SPEED * engine::Time::DeltaTime(), 360.0f);
    engine::Vec3 scale = transform().LocalScale();
    constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
    // Edge-on the block would have no width at all, which no collider can take: it stays a
    // sliver, too thin to see.
    constexpr float THINNEST = 0.02f;
    float turn = std::cos(angle * DEG_TO_RAD);
    if (std::fabs(turn) < THINNEST) turn = std::copysign(THINNEST, turn);
    scale.x = baseScaleX * turn;
    transform().SetLocalScale(scale);
}

}  // namespace moonhop
