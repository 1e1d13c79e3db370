#pragma once

namespace engine {
class Scene;
}

namespace moonhop {

// Demonstration scenes of the engine layers (--demo NAME), registered in scenes.cpp.
void BuildPhysicsDemo(engine::Scene& scene);
void BuildTextDemo(engine::Scene& scene);
void BuildUiDemo(engine::Scene& scene);

}  // namespace moonhop
