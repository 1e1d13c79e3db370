/*
 * Registers the splash, game and demonstration scenes with the scene manager. DemoSceneIndex and
 * RegisterScenes both count up from FIRST_DEMO_SCENE over the same sorted map, so a name resolves
 * to the index its scene was registered under.
 */
#include "frontend/scenes/scenes.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "frontend/demos/demos.h"
#include "frontend/scenes/game_scene.h"
#include "frontend/splash/splash_scene.h"

namespace moonhop {

namespace {
constexpr int FIRST_DEMO_SCENE = 100;
}  // namespace

const std::map<std::string, DemoBuilder>& Demos() {
    static const std::map<std::string, DemoBuilder> demos = {
        {"physics", BuildPhysicsDemo},
        {"text", BuildTextDemo},
        {"ui", BuildUiDemo},
    };
    return demos;
}

// Follows the map's alphabetical order: "physics" gives 100, "text" 101, "ui" 102, and an unknown
// name -1.
int DemoSceneIndex(const std::string& name) {
    int index = FIRST_DEMO_SCENE;
    for (const auto& [demoName, build] : Demos()) {
        if (demoName == name) return index;
        ++index;
    }
    return -1;
}

void RegisterScenes(engine::SceneManager& scenes, const LaunchOptions& options) {
    SetLaunchOptions(options);
    scenes.Register(SPLASH_SCENE, "Splash", BuildSplashScene);
    scenes.Register(GAME_SCENE, "Game", BuildGameScene);
    int index = FIRST_DEMO_SCENE;
    for (const auto& [name, build] : Demos()) scenes.Register(index++, "Demo_" + name, build);
}

}  // namespace moonhop
