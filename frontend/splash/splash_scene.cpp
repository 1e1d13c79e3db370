#include "frontend/splash/splash_scene.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "frontend/scenes/scenes.h"
#include "game/language/language_setup.h"

namespace moonhop {

void SplashScene::OnStart() {
    InitializeLanguage();
    engine::DontDestroyOnLoad(&Object());
    StartRoutine(Present());
}

engine::Routine SplashScene::Present() {
    co_await engine::WaitSeconds(presentationSeconds);
    LoadNextScene();
}

void SplashScene::LoadNextScene() {
    if (loading) return;
    loading = true;
    StartRoutine(LoadProcess());
}

engine::Routine SplashScene::LoadProcess() {
    co_await engine::NextFrame();
    OnSplashEnded.Raise();
    StartRoutine(SceneTransition());
}

engine::Routine SplashScene::SceneTransition() {
    // The load and the fade's start live in the component: predicates capture only `this`.
    sceneLoad = engine::Engine::Current().Scenes().LoadSceneAsync(GAME_SCENE);
    if (!sceneLoad) co_return;
    co_await engine::WaitUntil([this] { return sceneLoad->Progress() >= 0.9f; });
    sceneLoad->allowSceneActivation = true;
    co_await engine::WaitUntil([this] { return sceneLoad->IsDone(); });
    fadeStart = engine::Time::Now();
    co_await engine::WaitUntil([this] { return engine::Time::Now() - fadeStart >= fadeOutDuration; });
    engine::Destroy(&Object());
}

void BuildSplashScene(engine::Scene& /*scene*/) {
    if (auto* render = engine::RenderSystem::Current()) render->SetClearColor({0.02f, 0.02f, 0.05f, 1});
    engine::GameObject::Create("SplashScene").AddComponent<SplashScene>();
}

}  // namespace moonhop
