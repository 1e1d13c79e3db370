// Game over: the game-over screen's timed sequence, the revive and its restart point, the
// continue, and the watch-an-ad-for-coins offer.
#include <cmath>

#include "engine/anim/ease.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_support.h"
#include "game/look/fader.h"
#include "services/ads/external_functions.h"
#include "services/device/cross_platform_manager.h"
#include "services/sound/sound_type.h"

namespace moonhop {

namespace {
// Times the sequence that follows a lost run and handles the two rewarded-ad offers.
// ShowGameoverUI waits, then uses the stage progress to choose between an immediate continue and a
// possible revive, where ShowContinueMessage fades the continue in later. A completed revive ad
// leads to RestartFromDeathPoint, which puts frog and camera back on the course; any other result
// fades to READY. The coin offer goes through the same ad call but opens the roulette instead.
constexpr double GAMEOVER_DELAY = 2.0;  // real seconds before the screen shows
constexpr float CONTINUE_ALPHA = 0.7f;
constexpr float CONTINUE_FADE_SPEED = 1.5f;
constexpr float TRANSPARENT_SPEED = 2.5f;
constexpr float TUTORIAL_RESTART_PROGRESS = 0.5f;

// Eases between two alphas. The callers let elapsed run past 1 on their last step, which the clamp
// absorbs, and then set the exact end value themselves. Halfway, at elapsed 0.5, a fade from 0 to
// 0.7 stands at 0.35.
float SmoothFade(float from, float to, float elapsed) {
    return engine::mathf::LerpClamped(from, to, engine::Evaluate(engine::Ease::Smootherstep, elapsed));
}
}  // namespace

// Undoes what the last game over left behind: GameoverUIProcess leaves the revive panel at 0.7,
// and ShowContinueMessage leaves the continue text visible and its control usable.
void GameManager::GameOverUIInitialize() {
    if (!screens) return;
    screens->SetAlpha(ScreenFade::REVIVE_PANEL, 1);
    screens->SetAlpha(ScreenFade::CONTINUE_TEXT, 0);
    screens->SetUsable(ScreenControl::CONTINUE, false);
}

engine::Routine GameManager::ShowGameoverUI() {
    if (screens) screens->SetUsable(ScreenControl::CONTINUE, false);
    co_await engine::WaitRealSeconds(GAMEOVER_DELAY);
    bool reviveOffered = false;
    // A run that ends at exactly 0.25 still counts as too short for a revive, so the continue is
    // usable at once, without the fade.
    if (StageProgress() <= REVIVE_AVAILABLE_VALUE) {
        if (screens) {
            screens->ShowGameOver(false);
            screens->SetAlpha(ScreenFade::CONTINUE_TEXT, CONTINUE_ALPHA);
            screens->SetUsable(ScreenControl::CONTINUE, true);
        }
    } else {
        auto* ads = ExternalFunctions::Instance();
        bool online = ExternalFunctions::CheckNetworkState();
        bool loaded = ads && ads->IsRewardedAdLoaded();
        reviveOffered = online && loaded;
        if (screens) screens->ShowGameOver(reviveOffered);
        // An ad requested now comes too late for this screen, whose offer is already decided; it
        // can only serve a later one.
        if (online && !loaded && ads) ads->LoadRewardedAd();
        StartRoutine(ShowContinueMessage());
    }
    engine::trace::Emit("gameover", {{"revive", reviveOffered && screens}});
}

engine::Routine GameManager::ShowContinueMessage() {
    co_await engine::WaitRealSeconds(WS_CONTINUE);
    auto setAlpha = [this](float alpha) {
        if (screens) screens->SetAlpha(ScreenFade::CONTINUE_TEXT, alpha);
    };
    // At 1.5 per second the fade takes about two thirds of a second, and the control becomes
    // usable only after it.
    for (float elapsed = 0; elapsed < 1;) {
        elapsed += CONTINUE_FADE_SPEED * engine::Time::DeltaTime();
        setAlpha(SmoothFade(0, CONTINUE_ALPHA, elapsed));
        co_await engine::NextFrame();
    }
    setAlpha(CONTINUE_ALPHA);
    if (screens) screens->SetUsable(ScreenControl::CONTINUE, true);
}

void GameManager::SetGameoverUITransparent() { StartRoutine(GameoverUIProcess()); }

engine::Routine GameManager::GameoverUIProcess() {
    for (float elapsed = 0; elapsed < 1;) {
        elapsed += TRANSPARENT_SPEED * engine::Time::DeltaTime();
        if (screens) screens->SetAlpha(ScreenFade::REVIVE_PANEL, SmoothFade(1, CONTINUE_ALPHA, elapsed));
        co_await engine::NextFrame();
    }
    if (screens) screens->SetAlpha(ScreenFade::REVIVE_PANEL, CONTINUE_ALPHA);
}

void GameManager::FadeTo(PlayerState state) { FadeOrSetState(*this, state); }

void GameManager::WatchRewardAdAndRevive() {
    SendEvent(EventType_Zarvo::REVIVE);
    auto* ads = ExternalFunctions::Instance();
    // Returning before the control is disabled matters: only the ad's callback enables it again.
    if (!ads) return;
    if (screens) screens->SetUsable(ScreenControl::REVIVE, false);
    ads->ShowVideo(
        [this](RewardAdResult result) {
            if (screens) screens->SetUsable(ScreenControl::REVIVE, true);
            if (result == RewardAdResult::Complete) RestartFromDeathPoint();
            else FadeTo(PlayerState::READY);
        },
        placement::REVIVE);
}

void GameManager::RestartFromDeathPoint() {
    SendEvent(EventType_Zarvo::REVIVE);
    // Early in a tutorial stage, up to and including half way, the stage starts over from READY
    // instead of resuming at a height.
    if (CurrStage() <= TUTORIAL_STAGE_MAX && StageProgress() <= TUTORIAL_RESTART_PROGRESS) {
        FadeTo(PlayerState::READY);
        return;
    }
    stateMachine.BeginRevive();
    auto* glue = CrossPlatformManager::Instance();
    if (glue) glue->bSkipAd = true;
    // This must come before the progress bar's routine is started, or it would stop that one too.
    // It also ends a continue fade still running from the game-over screen.
    StopAllRoutines();
    StartRoutine(ShowProgressBar());
    float y = course.RestartHeight(CurrStage(), frog ? frog->FrogObject().transform().Position().y : 0.0f);
    bool tablet = glue && glue->bIsTablet;
    // Tablets use other offsets: for y = 40 the frog goes to 42.5 and the camera to 41.5,
    // elsewhere to 40 and 43. The trace below reports the plain 40.
    if (frog) frog->FrogObject().transform().SetPosition({0, tablet ? y + 2.5f : y, 0.1f});
    if (cam) cam->PlaceAt({0, tablet ? y + 1.5f : y + 3.0f, -10.0f});
    engine::trace::Emit("revive", {{"y", y}});
    FadeTo(PlayerState::PLAYING);
    stateMachine.SetReady();
}

void GameManager::WatchAdAndGetCoin() {
    PlaySound(static_cast<int>(SoundType::BUTTON_0), static_cast<int>(SoundType::BUTTON_1));
    auto* ads = ExternalFunctions::Instance();
    if (!ads) return;
    BlockUserInput(true);
    ads->ShowVideo(
        [this](RewardAdResult result) {
            // Input comes back before the result is looked at, so an ad that was not completed
            // does not leave the player locked out.
            BlockUserInput(false);
            if (result != RewardAdResult::Complete) return;
            if (showRoulette) showRoulette();
            SendEvent(EventType_Zarvo::FREE_COINS);
            UpdateNotification();
            if (scroll) scroll->InitiateBuyRandomButton();
        },
        placement::FREE_COINS);
}

}  // namespace moonhop
