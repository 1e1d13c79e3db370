#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class BoxCollider2D;
class Camera;
class GameObject;
}  // namespace engine

namespace moonhop {

/// The pair of side walls. They ride with the camera every physics step, so the frog can never
/// leave the course sideways. The first two box colliders on the object and its children are
/// the left and the right wall.
class Wall : public engine::Component {
public:
    /// The camera to ride with; the main camera when unset.
    engine::Ref<engine::Camera> cam;
    /// Optional pictures of the left and right wall, kept on their colliders when those move.
    engine::Ref<engine::GameObject> leftArt, rightArt;

    void OnCreate() override;
    void OnFixedStep() override;
    /// On tablet screens: puts the walls' inner faces exactly on the screen's side edges.
    void OnDeviceTablet();

    engine::BoxCollider2D* LeftWall() const { return left.Get(); }
    engine::BoxCollider2D* RightWall() const { return right.Get(); }

private:
    engine::Ref<engine::BoxCollider2D> left, right;
    engine::Camera* Cam();
};

}  // namespace moonhop
