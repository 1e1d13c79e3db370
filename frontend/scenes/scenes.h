#pragma once
#include <functional>
#include <map>
#include <string>

#include "frontend/launch_options.h"

namespace engine {
class SceneManager;
class Scene;
}  // namespace engine

namespace moonhop {

constexpr int SPLASH_SCENE = 0;
constexpr int GAME_SCENE = 1;

/// Registers the splash scene (0), the game scene (1) and every demonstration scene.
void RegisterScenes(engine::SceneManager& scenes, const LaunchOptions& options);

/// Demonstration scenes by name (--demo NAME); each engine layer adds its own.
using DemoBuilder = std::function<void(engine::Scene&)>;
const std::map<std::string, DemoBuilder>& Demos();
/// The build index a demo is registered under.
int DemoSceneIndex(const std::string& name);

/// The last save is still waiting for the game service to take it to the cloud.
bool CloudCopyPending();

/// The options of this run, for the scenes' builders.
const LaunchOptions& CurrentLaunchOptions();

}  // namespace moonhop
