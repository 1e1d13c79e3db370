/*
 * Keeps the two side walls level with the camera and can move them out to the edges of the view.
 * OnCreate must find both colliders before OnDeviceTablet has any effect; following the camera
 * works without them.
 */
#include "playfield/pieces/wall.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"

namespace moonhop {

void Wall::OnCreate() {
    std::vector<engine::BoxCollider2D*> boxes;
    Object().GetComponentsInChildren<engine::BoxCollider2D>(boxes, true);
    if (boxes.size() < 2) {
        engine::log::Warning("Wall \"" + Object().Name() + "\" needs two box colliders (left and right)");
        return;
    }
    // The order in which the colliders are found decides which one is left.
    left.Reset(boxes[0]);
    right.Reset(boxes[1]);
}

engine::Camera* Wall::Cam() {
    if (!cam.Get()) cam.Reset(engine::Camera::Main());
    return cam.Get();
}

void Wall::OnFixedStep() {
    if (auto* c = Cam()) transform().SetPosition({0, c->transform().Position().y, 0});
}

void Wall::OnDeviceTablet() {
    auto* c = Cam();
    if (!c || !left.Get() || !right.Get()) return;
    // Half a wall plus half the view's width puts the inner face on the screen edge: 0.6 * 0.5 +
    // 9.6 * 0.5625 = 5.7.
    float w = std::fabs(left->Size().x) * 0.5f + c->orthographicSize * c->Aspect();
    left->SetOffset({-w, 0});
    right->SetOffset({w, 0});
    if (auto* art = leftArt.Get()) art->transform().SetLocalPosition({-w, 0, 0});
    if (auto* art = rightArt.Get()) art->transform().SetLocalPosition({w, 0, 0});
}

}  // namespace moonhop
