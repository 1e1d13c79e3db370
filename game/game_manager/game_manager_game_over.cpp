// Game over: the game-over screen's timed sequence, the revive and its restart point, the
// continue, and the watch-an-ad-for-coins offer.
#include <cmath>

#include "engine/anim/ease.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_support.h"
#include "game/look/fader.h"
#include "services/ads/external_functions.h"
#include "services/device/cross_platform_manager.h"
#include "services/sound/sound_type.h"

namespace moonhop {

namespace {
constexpr double GAMEOVER_DELAY = 2.0;  // real seconds before the screen shows
constexpr float CONTINUE_ALPHA = 0.7f;
constexpr float CONTINUE_FADE_SPEED = 1.5f;
constexpr float TRANSPARENT_SPEED = 2.5f;
constexpr float TUTORIAL_RESTART_PROGRESS = 0.5f;

float SmoothFade(float from, float to, float elapsed) {
    return engine::mathf::LerpClamped(from, to, engine::Evaluate(engine::Ease::Smootherstep, elapsed));
}
}  // namespace

// The panels carry their own colours, so "white" here means untinted: only alpha changes.
void GameManager::GameOverUIInitialize() {
    SetRevivePanelAlpha(1);
    if (auto* text = gameoverTexts.continueText.Get()) text->SetAlpha(0);
    if (auto* button = continueButton.Get()) button->SetEnabled(false);
}

engine::Routine GameManager::ShowGameoverUI() {
    if (auto* button = continueButton.Get()) button->SetEnabled(false);
    co_await engine::WaitRealSeconds(GAMEOVER_DELAY);
    ShowOnlyScreen(UIState::GAMEOVER);
    if (stageProgress <= REVIVE_AVAILABLE_VALUE) {
        SetActive(gameoverUI.revivePanel, false);
        SetActive(gameoverUI.continuePanel, true);
        if (auto* text = gameoverTexts.continueText.Get()) text->SetAlpha(CONTINUE_ALPHA);
        if (auto* button = continueButton.Get()) button->SetEnabled(true);
    } else {
        auto* ads = ExternalFunctions::Instance();
        bool online = ExternalFunctions::CheckNetworkState();
        bool loaded = ads && ads->IsRewardedAdLoaded();
        SetActive(gameoverUI.revivePanel, online && loaded);
        if (online && !loaded && ads) ads->LoadRewardedAd();
        SetActive(gameoverUI.continuePanel, true);
        StartRoutine(ShowContinueMessage());
    }
    ApplyBlur(true);
    engine::trace::Emit("gameover", {{"revive", gameoverUI.revivePanel.Get() && gameoverUI.revivePanel->ActiveSelf()}});
}

engine::Routine GameManager::ShowContinueMessage() {
    co_await engine::WaitRealSeconds(WS_CONTINUE);
    auto setAlpha = [this](float alpha) {
        if (auto* text = gameoverTexts.continueText.Get()) text->SetAlpha(alpha);
    };
    for (float elapsed = 0; elapsed < 1;) {
        elapsed += CONTINUE_FADE_SPEED * engine::Time::DeltaTime();
        setAlpha(SmoothFade(0, CONTINUE_ALPHA, elapsed));
        co_await engine::NextFrame();
    }
    setAlpha(CONTINUE_ALPHA);
    if (auto* button = continueButton.Get()) button->SetEnabled(true);
}

void GameManager::SetRevivePanelAlpha(float alpha) {
    for (auto& image : gameoverImg) {
        if (auto* i = image.Get()) i->SetAlpha(alpha);
    }
    if (auto* text = gameoverTexts.reviveText.Get()) text->SetAlpha(alpha);
}

void GameManager::SetGameoverUITransparent() { StartRoutine(GameoverUIProcess()); }

engine::Routine GameManager::GameoverUIProcess() {
    for (float elapsed = 0; elapsed < 1;) {
        elapsed += TRANSPARENT_SPEED * engine::Time::DeltaTime();
        SetRevivePanelAlpha(SmoothFade(1, CONTINUE_ALPHA, elapsed));
        co_await engine::NextFrame();
    }
    SetRevivePanelAlpha(CONTINUE_ALPHA);
}

void GameManager::FadeTo(PlayerState state) { FadeOrSetState(*this, state); }

void GameManager::WatchRewardAdAndRevive() {
    SendEvent(EventType_Zarvo::REVIVE);
    auto* ads = ExternalFunctions::Instance();
    if (!ads) return;
    if (auto* button = reviveButton.Get()) button->SetInteractable(false);
    ads->ShowVideo(
        [this](RewardAdResult result) {
            if (auto* button = reviveButton.Get()) button->SetInteractable(true);
            if (result == RewardAdResult::Complete) RestartFromDeathPoint();
            else FadeTo(PlayerState::READY);
        },
        placement::REVIVE);
}

float GameManager::RestartHeight(float frogY) const {
    if (currStage <= TUTORIAL_STAGE_MAX) return TUTORIAL_RESTART_Y;
    if (patternLayout.empty()) return 0;
    auto height = [this](size_t slot) {
        auto* o = patternLayout[slot].Get();
        return o ? o->transform().Position().y : 0.0f;
    };
    size_t best = 0;
    for (size_t i = 1; i < patternLayout.size(); ++i) {
        if (std::fabs(height(i) - frogY) < std::fabs(height(best) - frogY)) best = i;
    }
    // The goal takes the slot above the last pattern: a revive never starts past it.
    if (best == patterns_Instant.size() && best > 0) best -= 1;
    return height(best);
}

void GameManager::RestartFromDeathPoint() {
    SendEvent(EventType_Zarvo::REVIVE);
    if (currStage <= TUTORIAL_STAGE_MAX && stageProgress <= TUTORIAL_RESTART_PROGRESS) {
        FadeTo(PlayerState::READY);
        return;
    }
    isRestartFromDeathPoint = true;
    auto* glue = CrossPlatformManager::Instance();
    if (glue) glue->bSkipAd = true;
    StopAllRoutines();
    StartRoutine(ShowProgressBar());
    float y = RestartHeight(frog ? frog->FrogObject().transform().Position().y : 0.0f);
    bool tablet = glue && glue->bIsTablet;
    if (frog) frog->FrogObject().transform().SetPosition({0, tablet ? y + 2.5f : y, 0.1f});
    if (cam) cam->PlaceAt({0, tablet ? y + 1.5f : y + 3.0f, -10.0f});
    engine::trace::Emit("revive", {{"y", y}});
    FadeTo(PlayerState::PLAYING);
    isReady = true;
}

void GameManager::WatchAdAndGetCoin() {
    PlaySound(static_cast<int>(SoundType::BUTTON_0), static_cast<int>(SoundType::BUTTON_1));
    auto* ads = ExternalFunctions::Instance();
    if (!ads) return;
    BlockUserInput(true);
    ads->ShowVideo(
        [this](RewardAdResult result) {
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
