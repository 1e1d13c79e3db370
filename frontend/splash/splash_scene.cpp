/*
 * Runs the splash as a chain of routines, from the notice to the fade over the game scene. The
 * background load may start early through PrepareNextScene, while LoadNextScene starts the chain
 * that ends the splash; both ignore repeated calls once under way. LoadProcess holds the chain
 * until the notice is acknowledged, then raises the end signal and hands over to SceneTransition.
 * The routines share the load handle and one fade clock, which is free for reuse because the two
 * fades never overlap.
 */
#include "frontend/splash/splash_scene.h"

#include "engine/assets/asset_archive.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "frontend/launch/scene_indices.h"
#include "frontend/splash/first_draw_ahead.h"
#include "game/language/language_setup.h"
#include "services/sdk/startup_trace.h"

namespace moonhop {

void SplashScene::OnCreate() {
    // The logo's archive; one that is missing leaves the splash without its logo, nothing worse.
    engine::AssetArchive::Open(LOGO_ARCHIVE);
}

void SplashScene::OnStart() {
    // Starting as already acknowledged makes LoadProcess pass over the notice; skipNotice does so
    // without writing the key.
    isNotificationButtonClicked = skipNotice || engine::Prefs::HasKey(IS_LAUNCHED);
    if (auto* button = progressNotificationButton.Get()) {
        acknowledgeListener = button->AddListener([this] { OnNotificationAcknowledged(); });
    }
    InitializeLanguage();
    // The routine that fades the cover runs on this object, so it has to outlive the change of
    // scene.
    engine::DontDestroyOnLoad(&Object());
    TraceStartup("splash_shown");
}

void SplashScene::OnDestroy() {
    if (auto* button = progressNotificationButton.Get()) button->RemoveListener(acknowledgeListener);
}

void SplashScene::OnNotificationAcknowledged() {
    isNotificationButtonClicked = true;
    engine::Prefs::SetInt(IS_LAUNCHED, 1);
    engine::Prefs::Save();
    TraceStartup("notice_acknowledged");
}

void SplashScene::SetNoticeAlpha(float alpha) {
    if (auto* group = notificationCanvasGroup.Get()) group->alpha = alpha;
}

void SplashScene::LoadNextScene() {
    if (loading) return;
    loading = true;
    StartRoutine(LoadProcess());
}

void SplashScene::PrepareNextScene() {
    if (sceneLoad) return;
    sceneLoad = engine::Engine::Current().Scenes().LoadSceneAsync(GAME_SCENE);
    // A null load leaves the handle empty, so the call in SceneTransition tries again.
    if (sceneLoad) StartRoutine(DrawAhead());
}

engine::Routine SplashScene::DrawAhead() {
    // The logo leaves the thread idle: the menu's first frame is readied now, not while the
    // player waits for it.
    co_await engine::WaitUntil([this] { return sceneLoad->Prepared() != nullptr; });
    PrepareFirstDraw(*sceneLoad->Prepared());
}

engine::Routine SplashScene::LoadProcess() {
    co_await engine::NextFrame();
    if (!isNotificationButtonClicked) {
        if (auto* group = notificationCanvasGroup.Get()) {
            group->alpha = 0;
            group->Object().SetActive(true);
            TraceStartup("notice_shown");
        }
        fadeStart = engine::Time::Now();
        while (engine::Time::Now() - fadeStart < NOTICE_FADE_SECONDS) {
            // Alpha follows elapsed time, not frames: 0.25 s into the 0.5 s fade gives 0.5.
            SetNoticeAlpha(static_cast<float>((engine::Time::Now() - fadeStart) / NOTICE_FADE_SECONDS));
            co_await engine::NextFrame();
        }
        SetNoticeAlpha(1);
        co_await engine::WaitSeconds(NOTICE_MIN_SECONDS);
        // A tap during the minimum time has already set the flag, so this wait then passes without
        // a second tap.
        co_await engine::WaitUntil([this] { return isNotificationButtonClicked; });
        if (auto* group = notificationCanvasGroup.Get()) group->Object().SetActive(false);
    }
    TraceStartup("splash_end");
    OnSplashEnded.Raise();
    StartRoutine(SceneTransition());
}

engine::Routine SplashScene::SceneTransition() {
    if (auto* image = backgroundBlack.Get()) image->Object().SetActive(false);
    if (auto* image = black.Get()) {
        image->SetColor({0, 0, 0, 1});
        image->Object().SetActive(true);
    }
    // The load and the fade's start live in the component: predicates capture only `this`.
    PrepareNextScene();
    // The waits below dereference the handle, so without a load the routine ends here.
    if (!sceneLoad) co_return;
    // Full completion cannot be awaited yet, because activation is only allowed further down.
    co_await engine::WaitUntil([this] { return sceneLoad->Progress() >= 0.9f; });
    engine::AssetArchive::UnloadAll();
    engine::AssetArchive::ReleaseUnused();
    sceneLoad->allowSceneActivation = true;
    co_await engine::WaitUntil([this] { return sceneLoad->IsDone(); });
    TraceStartup("game_scene_active");
    fadeStart = engine::Time::Now();
    for (;;) {
        const double elapsed = engine::Time::Now() - fadeStart;
        // Tested before the division, so a zero fadeOutDuration ends the fade at once. With 0.4 s,
        // alpha is 0.75 after 0.1 s.
        if (elapsed >= fadeOutDuration) break;
        if (auto* image = black.Get()) image->SetColor({0, 0, 0, 1 - static_cast<float>(elapsed / fadeOutDuration)});
        co_await engine::NextFrame();
    }
    engine::Destroy(&Object());
}

}  // namespace moonhop
