#pragma once
#include <functional>
#include <map>
#include <string>

#include "frontend/launch/launch_options.h"
#include "frontend/launch/scene_indices.h"

namespace engine {
class SceneManager;
class Scene;
}  // namespace engine

namespace moonhop {

/// Registers the splash scene (0), the game scene (1) and every demonstration scene.
void RegisterScenes(engine::SceneManager& scenes, const LaunchOptions& options);

/// Demonstration scenes by name (--demo NAME); each engine layer adds its own.
using DemoBuilder = std::function<void(engine::Scene&)>;
const std::map<std::string, DemoBuilder>& Demos();
/// The build index a demo is registered under.
int DemoSceneIndex(const std::string& name);

/// The last save is still waiting for the game service to take it to the cloud.
bool CloudCopyPending();

}  // namespace moonhop
