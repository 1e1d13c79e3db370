#pragma once
#include <vector>

namespace engine {

class Renderable;
class Camera;

/// Every renderable and camera alive, so the render system finds them without walking the
/// scene trees each frame. Internal to engine/render.
struct RenderRegistry {
    static std::vector<Renderable*>& Renderables();
    static std::vector<Camera*>& Cameras();
};

}  // namespace engine
