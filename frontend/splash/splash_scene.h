#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/signal.h"

namespace engine {
class Scene;
}

namespace moonhop {

/// Drives scene 0: once its presentation is over it announces the end of the splash and
/// loads the game scene in the background, activating it when loaded.
class SplashScene : public engine::Component {
public:
    static inline engine::Signal<> OnSplashEnded;

    float fadeOutDuration = 0.4f;
    float presentationSeconds = 0.5f;  // how long the logo shows before LoadNextScene

    void OnStart() override;
    /// Starts the end of the splash.
    void LoadNextScene();

private:
    engine::Routine Present();
    engine::Routine LoadProcess();
    engine::Routine SceneTransition();
    bool loading = false;
    std::shared_ptr<engine::SceneLoad> sceneLoad;
    double fadeStart = 0;
};

void BuildSplashScene(engine::Scene& scene);

}  // namespace moonhop
