/*
 * Runs a state change behind a black cover as one routine: cover, change and wait, uncover.
 * FadeOutAndIn starts it, and isPlaying is the lock that refuses a second fade until Finish clears
 * it. The image blocks touches for the same span. The waits poll conditions that also hold when
 * the manager, ad service or moon is absent, so a missing one cannot keep the cover up.
 */
#include "game/look/fader.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/game_manager/game_manager.h"
#include "services/ads/external_functions.h"
#include "services/comfort/play_options.h"

namespace moonhop {

namespace {
constexpr int DEST_DEFAULT = static_cast<int>(PlayerState::DEFAULT);
constexpr int DEST_READY = static_cast<int>(PlayerState::READY);
constexpr int DEST_PLAYING = static_cast<int>(PlayerState::PLAYING);
}  // namespace

void Fader::OnCreate() {
    fadeImage = GetComponent<engine::Image>();
    if (fadeImage) fadeImage->SetRaycastTarget(false);
}

void Fader::OnDisable() {
    // A fade cut short by its object going away must not leave the screen covered and blocked.
    if (!isPlaying) return;
    // Finish leaves the alpha alone, so it is cleared here; without Finish, isPlaying would stay
    // set and block later fades.
    SetAlpha(0);
    Finish();
}

void Fader::FadeOutAndIn(int destPlayerState) {
    if (isPlaying) return;
    // The last sibling is drawn over the others, which puts the cover on top. An inactive object
    // starts no fade, and the state stays as it is.
    Object().SetAsLastSibling();
    if (Object().ActiveInHierarchy()) StartRoutine(PlayFadeOutAndIn(destPlayerState));
}

void Fader::ResetFader() {
    // called while the scene is built too, before OnCreate has found the image
    if (!fadeImage) fadeImage = GetComponent<engine::Image>();
    if (fadeImage) fadeImage->SetColor(RESET_COLOR);
}

engine::Routine Fader::PlayFadeOutAndIn(int destPlayerState) {
    auto* gm = GameManager::Instance();
    // Chosen once, before the state changes, so both halves keep the same pace even though
    // GAMEOVER may be gone by the second.
    fadeTime = gm && gm->_playerState == PlayerState::GAMEOVER ? FADE_TIME_GAMEOVER : FADE_TIME;
    isPlaying = true;
    if (fadeImage) fadeImage->SetRaycastTarget(true);
    engine::trace::Emit("fade", {{"dest", destPlayerState}});
    co_await FadeTo(0, 1);
    co_await ChangeState(destPlayerState);
    co_await FadeTo(1, 0);
    Object().SetAsFirstSibling();
    Finish();
}

engine::Routine Fader::FadeTo(float from, float to) {
    progress = 0;
    for (;;) {
        // At 60 frames a second and 0.5 s per half, each frame adds 1/30, so a half takes about 30
        // frames.
        progress += engine::Time::UnscaledDeltaTime() / fadeTime;
        // With reduced motion the cover comes and goes softly at both ends.
        const float t =
            play_options::IsOn(PlayOption::REDUCED_MOTION) ? engine::mathf::SmoothStep01(progress) : progress;
        float alpha = engine::mathf::LerpClamped(from, to, t);
        if (progress >= 1) {
            SetAlpha(to);
            co_return;
        }
        SetAlpha(alpha);
        co_await engine::NextFrame();
    }
}

engine::Routine Fader::ChangeState(int destPlayerState) {
    auto* gm = GameManager::Instance();
    if (!gm) co_return;
    if (destPlayerState == DEST_PLAYING) {
        gm->SetStateByIdx(DEST_PLAYING);
    } else if (destPlayerState == DEST_READY) {
        auto* ads = ExternalFunctions::Instance();
        // No ad is shown when coming from the menu, without a network or before one has loaded; a
        // single frame passes instead.
        if (gm->_playerState != PlayerState::DEFAULT && ads && ExternalFunctions::CheckNetworkState() &&
            ads->IsInterstitialLoaded()) {
            ads->ShowInterstitial();
            co_await engine::WaitUntil([this] { return AdHasEnded(); });
        } else {
            co_await engine::NextFrame();
        }
        // Set after the ad has ended, so the ready state does not begin behind it.
        gm->SetStateByIdx(DEST_READY);
        co_await engine::WaitUntil([this] { return IsGameOverCleared(); });
    } else if (destPlayerState == DEST_DEFAULT) {
        gm->SetStateByIdx(DEST_DEFAULT);
        // Counted from the state change: set at real time 100, the wait gives up at 103.
        lobbyWaitEnd = engine::Time::RealNow() + MAX_LOBBY_WAIT;
        co_await engine::WaitUntil([this] { return IsLobbySettled(); });
    }
}

bool Fader::AdHasEnded() const {
    auto* ads = ExternalFunctions::Instance();
    return !ads || ads->CheckEndOfAd();
}

bool Fader::IsGameOverCleared() const {
    auto* gm = GameManager::Instance();
    return !gm || !gm->IsGameOver();
}

bool Fader::IsLobbySettled() const {
    // With no moon in the scene there is nothing to wait for; waiting would cover the menu for good.
    auto* gm = GameManager::Instance();
    if (!gm || !gm->moon || gm->IsMoonPlayingLobbyIdle()) return true;
    if (engine::Time::RealNow() < lobbyWaitEnd) return false;
    engine::log::Once("fader lobby wait", engine::LogLevel::Warning,
                      "fader: the moon did not reach its lobby idle pose; uncovering the menu anyway");
    return true;
}

void Fader::SetAlpha(float alpha) {
    if (fadeImage) fadeImage->SetAlpha(alpha);
}

void Fader::Finish() {
    if (fadeImage) fadeImage->SetRaycastTarget(false);
    isPlaying = false;
}

Fader& BuildFader(engine::GameObject& uiCanvas) {
    auto& image = engine::ui::CreateImage("Fader", &uiCanvas, engine::Color::Black());
    image.Rect().StretchToParent();
    auto& fader = image.Object().AddComponent<Fader>();
    fader.ResetFader();
    image.Object().SetAsFirstSibling();
    return fader;
}

// With a fader the state changes only under full cover, so it need not be new when this returns,
// and a request made during a running fade is lost.
void FadeOrSetState(GameManager& gm, PlayerState destPlayerState) {
    if (gm.fader) {
        gm.fader->FadeOutAndIn(static_cast<int>(destPlayerState));
    } else {
        gm.SetState(destPlayerState);
    }
}

}  // namespace moonhop
