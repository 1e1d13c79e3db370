#pragma once
#include <vector>

#include "engine/core/template.h"

namespace engine {
class GameObject;
}

namespace moonhop {

/// Registers a pattern builder for every course piece type (see assets/patterns/README.md).
/// Called once by the game scene before patterns are loaded; calling again is harmless.
void RegisterCoursePieces();

/// The pooled one-shot effects of the play field (bounce, jump puff, boost, coin, jewel), each
/// handing itself back to its pool when its particles stop.
std::vector<engine::Template> CourseEffectTemplates();

/// The side walls, riding with the camera, as a child of `parent` (or a root).
engine::GameObject& CreateSideWalls(engine::GameObject* parent = nullptr);

}  // namespace moonhop
