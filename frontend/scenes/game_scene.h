#pragma once

namespace engine {
class Scene;
}

namespace moonhop {

/// Scene 1: the play field, its screens and services.
void BuildGameScene(engine::Scene& scene);

}  // namespace moonhop
