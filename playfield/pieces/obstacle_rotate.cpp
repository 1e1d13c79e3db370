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
    scale.x = baseScaleX * std::cos(angle * DEG_TO_RAD);
    transform().SetLocalScale(scale);
}

}  // namespace moonhop
