#pragma once

namespace engine {
class GameObject;
}

namespace moonhop {

/// A still picture of the frog in skin `skinIdx`, assembled from the rig's parts as UI images
/// and standing in a square of `size` reference pixels: how the skin screen shows a skin.
engine::GameObject& BuildFrogPortrait(engine::GameObject& parent, int skinIdx, float size);

}  // namespace moonhop
