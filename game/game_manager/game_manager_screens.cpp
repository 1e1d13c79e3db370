// The screens as the game drives them: which full screen is up, overlays, alerts, badges,
// button sounds, and the language screen. What they look like is the ScreenPort's.
#include <string>

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/storage/key_value_store.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_support.h"
#include "game/language/language_setup.h"
#include "services/sound/sound_type.h"
#include "vocabulary/enum_names.h"

namespace moonhop {

// Switches between screens and keeps the state machine's record of the visible one in step with
// what the screen port is told. ShowUI is the centre: the game-over screen is left to a timed
// routine, the coin offer has its own call, and the rest go through ShowScreen. CancelUI picks the
// screen to return to from the player state, and alerts consult the recorded screen to decide
// whether and how they appear. The index overload casts without a range check, so callers must
// pass a valid UIState value.
void GameManager::ShowUI(int idx) { ShowUI(static_cast<UIState>(idx)); }

void GameManager::ShowUI(UIState destState) {
    // Read before SetUIState overwrites it below: ShowScreen needs the screen being left, and the
    // SKIN case asks whether it was the coin offer.
    const UIState previous = stateMachine.CurrUIState();
    if (destState == UIState::GAMEOVER) {
        // The game-over sequence switches the screen roots itself, after its delay.
        StartRoutine(ShowGameoverUI());
    } else if (destState == UIState::BUYCOINS) {
        if (scroll) scroll->ToggleRectFaster(false);
        if (screens) screens->ShowCoinOffer(CurrCoin(), CurrJewel());
    } else {
        if (screens) screens->ShowScreen(previous, destState);
        switch (destState) {
            case UIState::MAINMENU:
                UpdateNotification();
                SendEvent(EventType_Zarvo::MAIN_SCREEN);
                break;
            case UIState::STAGECLEAR: UpdateNotification(); break;
            case UIState::SKIN:
                // Reverses the toggle made when the coin offer opened; coming from another screen
                // there is nothing to reverse.
                if (previous == UIState::BUYCOINS && scroll) scroll->ToggleRectFaster(true);
                break;
            default: break;
        }
    }
    // For a game over the new state is recorded right away, although the screen itself appears
    // only after the delay in ShowGameoverUI.
    stateMachine.SetUIState(destState);
    engine::trace::Emit("ui", {{"value", ToString(destState)}});
}

void GameManager::CancelUI() {
    switch (_playerState) {
        case PlayerState::DEFAULT: ShowUI(UIState::MAINMENU); break;
        case PlayerState::READY:
            ShowUI(UIState::INGAME);
            // Lifts the pause as well; ShowUI alone would leave the time scale at 0 and the game
            // standing still.
            SetAdditionalUIState(false);
            break;
        case PlayerState::STAGECLEAR: ShowUI(UIState::STAGECLEAR); break;
        default: break;
    }
}

// Pausing sets the time scale to 0. Resuming sets it to 1, not to the factor in force before, so a
// slow motion does not survive a pause.
void GameManager::SetAdditionalUIState(bool isOn) {
    stateMachine.SetPaused(isOn);
    engine::Time::SetTimeScale(isOn ? ZERO_SCALE_FACTOR : ORIGIN_SCALE_FACTOR);  // the step stays
    // The tutorial hand would show through the secondary screen; it hides while one is up.
    if (screens) screens->DrawTutorialHand(!isOn);
}

void GameManager::ShowScreenMessage(ScreenMessage message) { ShowScreenMessage(static_cast<int>(message)); }

void GameManager::ShowScreenMessage(int idx) {
    if (screens) screens->ShowScreenMessage(idx, CurrCoin(), CurrJewel());
}

void GameManager::HideScreenMessage() {
    if (screens) screens->HideScreenMessage();
}

void GameManager::ShowAlert(int idx) {
    const UIState shown = stateMachine.CurrUIState();
    // Alerts belong to the skin shop and its coin offer. Elsewhere the call ends before the
    // displayed flag is set, so no flag is left on without an alert.
    if (shown != UIState::SKIN && shown != UIState::BUYCOINS) return;
    stateMachine.SetAlertDisplayed(true);
    if (screens) screens->ShowAlert(idx == LIMIT_REWARDED_AD_ALERT, shown == UIState::BUYCOINS);
}

void GameManager::HideAlert() {
    // The variant is chosen from the current screen, as in ShowAlert, so hide an alert before
    // moving between SKIN and BUYCOINS.
    if (screens) screens->HideAlert(stateMachine.CurrUIState() == UIState::BUYCOINS);
    stateMachine.SetAlertDisplayed(false);
}

void GameManager::UpdateNotification() {
    // Without a carousel the badges are switched off rather than left as they were.
    if (screens) screens->ShowBadges(scroll && scroll->IsNotificationAvailable());
}

void GameManager::DeactivateAllNotifications() {
    if (screens) screens->ShowBadges(false);
}

void GameManager::PlayButtonSound(bool isClose) {
    if (isClose) PlaySound(static_cast<int>(SoundType::BUTTON_CLOSE), static_cast<int>(SoundType::BUTTON_CLOSE));
    else PlaySound(static_cast<int>(SoundType::BUTTON_0), static_cast<int>(SoundType::BUTTON_1));
}

void GameManager::DoGrantRandomSkin(bool isSpecialType) { StartRoutine(GrantRandomSkinRoutine(isSpecialType)); }

engine::Routine GameManager::GrantRandomSkinRoutine(bool isSpecialType) {
    ShowUI(UIState::SKIN);
    // The grant waits two frames after the skin screen is requested, so callers must not expect
    // the new skin when DoGrantRandomSkin returns.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (scroll) scroll->GrantRandomSkin(isSpecialType);
}

void GameManager::ModifySkinSelectTextSize(int langIdx) {
    float size = 50;
    switch (static_cast<LANGUAGE_TYPE>(langIdx)) {
        case LANGUAGE_TYPE::SPANISH:
        case LANGUAGE_TYPE::ITALIAN: size = 35; break;
        case LANGUAGE_TYPE::RUSSIAN: size = 45; break;
        case LANGUAGE_TYPE::FRENCH: size = 30; break;
        // Languages not listed, and indices that match no language, keep the size of 50.
        default: break;
    }
    if (screens) screens->SetSkinSelectTextSize(size);
}

// Shows owned over total: 3 skins out of 40 read "3/40". Without a carousel the total is 0.
void GameManager::UpdateSkinCount() {
    int total = scroll ? scroll->GetAllSkinCount() : 0;
    if (screens)
        screens->SetText(ScreenText::SKIN_COUNT, std::to_string(CurrSkinData().size()) + "/" + std::to_string(total));
}

void GameManager::SelectLanguage(int langIdx) {
    // NONE serves as the upper bound, so a new language has to be placed before it in the enum. A
    // rejected index leaves the stored preference untouched.
    if (langIdx < 0 || langIdx >= static_cast<int>(LANGUAGE_TYPE::NONE)) return;
    engine::Prefs::SetInt(USER_LANGUAGE, langIdx);
    engine::Prefs::Save();
    PlayButtonSound(false);
    ApplyLanguage(static_cast<LANGUAGE_TYPE>(langIdx));
    UpdateLanguageButtonState(langIdx);
    ModifySkinSelectTextSize(langIdx);
}

void GameManager::UpdateLanguageButtonState(int langIdx) {
    if (screens) screens->ShowLanguageChosen(langIdx);
}

}  // namespace moonhop
