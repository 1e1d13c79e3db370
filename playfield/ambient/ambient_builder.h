#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/template.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace moonhop {

class ToggleObjects;

/// The pooled fish templates, one per kind, named after their pool keys.
std::vector<engine::Template> FishTemplates();
/// The bubbles rising slowly behind the course, emitted from the bottom of `cameraObject`'s
/// view; stopped until the first stage set-up starts them.
engine::ParticleSystem& BuildBubbles(engine::GameObject& cameraObject, float viewHalfHeight);
/// The starting point at the foot of the course, centred on (0, `y`), with its scale animations.
ToggleObjects& BuildStartingPoint(float y);
/// What the game manager needs of the fish and the bubbles.
struct Ambient {
    engine::ParticleSystem* bubble = nullptr;
    std::vector<std::string> fishNames;  // pool keys of the fish templates
    /// Hands a fish back to its pool.
    std::function<void(engine::GameObject&)> freeFish;
};
/// The fish generator (started once, when the game starts) and the bubbles.
Ambient BuildAmbient(engine::GameObject& cameraObject, float viewHalfHeight);

}  // namespace moonhop
