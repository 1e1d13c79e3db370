#pragma once

namespace engine {
class GameObject;
}

namespace moonhop {

class Moon;

struct MoonRig {
    Moon* moon = nullptr;
    /// The end of the frog's flight into the moon.
    engine::GameObject* growPoint = nullptr;
};

/// Builds the moon with its egg, its particles and its anchor on the camera, and the ring
/// light over the frog's start. `cameraStartY` is where the camera stands at a stage's start:
/// the anchor keeps the moon at the same spot on screen when it is attached there.
/// `topEdgeDrop` is how much lower the view's top edge is than on the reference screen (a
/// tablet shows less height): the moon comes down by as much, the egg stays on the start.
MoonRig BuildMoon(engine::GameObject& cameraObject, float cameraStartY, float topEdgeDrop);

}  // namespace moonhop
