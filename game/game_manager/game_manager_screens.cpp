// The screens: which full screen is up, the blur behind it, overlays, alerts, badges,
// button sounds, and the language screen.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/render/blur_effect.h"
#include "engine/storage/key_value_store.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_text.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_support.h"
#include "game/language/language_setup.h"
#include "game/vocabulary/enum_names.h"
#include "services/device/cross_platform_manager.h"
#include "services/sound/sound_type.h"

namespace moonhop {

namespace {
// Positions in UICanvas_screenOverlayMessages, so they must change together with the order of the
// panels.
constexpr int COIN_OFFER_PANEL = 1;
constexpr int ALERT_PANEL = 3;
// An alert kind passed to ShowAlert, not a panel position. It shares the value 3 with ALERT_PANEL,
// but the two are independent.
constexpr int LIMIT_REWARDED_AD_ALERT = 3;

// A missing object counts as inactive, so callers need no null test of their own.
bool IsActive(const engine::Ref<engine::GameObject>& object) {
    auto* o = object.Get();
    return o && o->ActiveSelf();
}
}  // namespace

// The effect is enabled for both directions before the blur is started, because BlurOut may be
// asked for as well as BlurIn. Without a wired effect the call does nothing.
void GameManager::ApplyBlur(bool blurIn) {
    auto* b = blur.Get();
    if (!b) return;
    b->Enable();
    if (blurIn) b->BlurIn();
    else b->BlurOut();
}

// Goes over all roots in one pass, so the old screen is switched off without knowing which it was.
// A state whose value lies beyond the list leaves every root off.
void GameManager::ShowOnlyScreen(UIState state) {
    for (size_t i = 0; i < toggleUI.size(); ++i) SetActive(toggleUI[i], i == static_cast<size_t>(state));
}

// Takes the integer value of a UIState for callers that cannot pass the enum, and idx is cast
// without a range test.
void GameManager::ShowUI(int idx) { ShowUI(static_cast<UIState>(idx)); }

void GameManager::ShowUI(UIState destState) {
    // The cases below choose their blur by the screen being left, so it is kept here. currUIState
    // itself changes only after the branch has run.
    const UIState previous = currUIState;
    if (destState == UIState::GAMEOVER) {
        // The game-over sequence switches the screen roots itself, after its delay.
        StartRoutine(ShowGameoverUI());
    } else if (destState == UIState::BUYCOINS) {
        if (auto* t = coinText_overlay.Get()) t->SetText(std::to_string(currCoin));
        if (auto* t = jewelText_overlay.Get()) t->SetText(std::to_string(currJewel));
        // Undone by the matching call with true in the SKIN case, when the player comes back from
        // the coin offer.
        if (scroll) scroll->ToggleRectFaster(false);
        // ShowOnlyScreen is not called on this path, so the screen that was up stays up beneath
        // the panel.
        ShowScreenMessage(COIN_OFFER_PANEL);
    } else {
        ShowOnlyScreen(destState);
        switch (destState) {
            case UIState::MAINMENU:
                // Leaving the skin or option screen fades the blur out, while leaving the pause
                // screen for the menu drops it through Clear. Other origins leave the blur alone.
                if (previous == UIState::SKIN || previous == UIState::OPTION) ApplyBlur(false);
                else if (previous == UIState::PAUSE && blur) blur->Clear();
                UpdateNotification();
                SendEvent(EventType_Zarvo::MAIN_SCREEN);
                break;
            case UIState::INGAME:
                if (auto* button = pauseButton.Get()) button->SetInteractable(true);
                if (previous == UIState::PAUSE || previous == UIState::SKIN) ApplyBlur(false);
                else if (previous == UIState::GAMEOVER && blur) blur->Clear();
                break;
            case UIState::PAUSE:
                if (auto* b = blur.Get()) {
                    b->Enable();
                    auto* glue = CrossPlatformManager::Instance();
                    // When the application itself is paused the blur is applied in one step;
                    // otherwise it is started with BlurIn.
                    if (glue && glue->IsApplicationPaused()) b->BlurAtOnce();
                    else b->BlurIn();
                }
                break;
            case UIState::STAGECLEAR:
                if (previous == UIState::SKIN || previous == UIState::OPTION) ApplyBlur(false);
                UpdateNotification();
                break;
            case UIState::SKIN:
                // Coming back from the coin offer only takes the overlay down. Blurring in again
                // is skipped because opening the offer never touched the blur behind the skin
                // screen.
                if (previous == UIState::BUYCOINS) {
                    HideScreenMessage();
                    if (scroll) scroll->ToggleRectFaster(true);
                } else {
                    ApplyBlur(true);
                }
                break;
            case UIState::OPTION:
                // The language and credit screens keep the blur when entered from here, so
                // returning from them must not start it a second time.
                if (previous != UIState::LANGUAGE && previous != UIState::CREDIT) ApplyBlur(true);
                break;
            case UIState::LANGUAGE:
            case UIState::CREDIT:
                // Entered from the option screen, the blur is already up. From anywhere else it
                // has to be started.
                if (previous != UIState::OPTION) ApplyBlur(true);
                break;
            default: break;
        }
    }
    currUIState = destState;
    engine::trace::Emit("ui", {{"value", ToString(destState)}});
}

// The way back is chosen from the player state, not from the screen that is open. In READY the
// game must also be unpaused, because showing INGAME does not restore the time scale. States not
// listed ignore the call.
void GameManager::CancelUI() {
    switch (_playerState) {
        case PlayerState::DEFAULT: ShowUI(UIState::MAINMENU); break;
        case PlayerState::READY:
            ShowUI(UIState::INGAME);
            SetAdditionalUIState(false);
            break;
        case PlayerState::STAGECLEAR: ShowUI(UIState::STAGECLEAR); break;
        default: break;
    }
}

void GameManager::SetAdditionalUIState(bool isOn) {
    isPaused = isOn;
    engine::Time::SetTimeScale(isOn ? ZERO_SCALE_FACTOR : ORIGIN_SCALE_FACTOR);  // the step stays
    // The tutorial hand would show through the secondary screen; it hides while one is up.
    if (auto* hand = tutorialAnim.Get()) {
        std::vector<engine::Graphic*> pictures;
        hand->GetComponentsInChildren(pictures, true);
        // Only the pictures are disabled, so the hand's own active state is left as it was and
        // comes back with them.
        for (auto* picture : pictures) picture->SetEnabled(!isOn);
    }
}

// Switches on the shared overlay root and then one panel. Panels already showing are not hidden,
// and an idx outside the list brings up the root alone.
void GameManager::ShowScreenMessage(int idx) {
    if (auto* b = UIcamBlur.Get()) b->Enable();
    SetActive(UICanvas_screenOverlay, true);
    if (idx >= 0 && static_cast<size_t>(idx) < UICanvas_screenOverlayMessages.size()) {
        SetActive(UICanvas_screenOverlayMessages[static_cast<size_t>(idx)], true);
    }
    // The counters belong to the coin offer only, and they are rewritten on each showing so that
    // they match the current balance.
    if (idx == COIN_OFFER_PANEL) {
        SetActive(overlayCounterBox, true);
        if (auto* t = coinText_overlay.Get()) t->SetText(std::to_string(currCoin));
        if (auto* t = jewelText_overlay.Get()) t->SetText(std::to_string(currJewel));
    }
}

// Takes down every panel rather than a given one, so the caller need not know which message was
// up.
void GameManager::HideScreenMessage() {
    if (auto* b = UIcamBlur.Get()) b->SetEnabled(false);
    for (auto& panel : UICanvas_screenOverlayMessages) SetActive(panel, false);
    SetActive(UICanvas_screenOverlay, false);
    SetActive(overlayCounterBox, false);
}

// Alerts are accepted only on the skin screen and in the coin offer; elsewhere the call returns
// before changing anything.
void GameManager::ShowAlert(int idx) {
    if (currUIState != UIState::SKIN && currUIState != UIState::BUYCOINS) return;
    isAlertDisplayed = true;
    bool limit = idx == LIMIT_REWARDED_AD_ALERT;
    // The cancel button shows either its text or its image, never both: the ad limit alert uses
    // the image, other alerts the text.
    SetActive(alertCancelButtonText, !limit);
    SetActive(alertCancelButtonImage, limit);
    std::string message = limit ? engine::Localization::Instance().Translate("Limit_RewardedAd") : "";
    SetActive(UICanvas_screenOverlay, true);
    // The alert takes the place of the coin offer. In BUYCOINS, panel 1 goes off and panel 3 comes
    // on, and HideAlert reverses both while currUIState is still BUYCOINS.
    if (currUIState == UIState::BUYCOINS && IsActive(UICanvas_screenOverlayMessages[COIN_OFFER_PANEL])) {
        SetActive(UICanvas_screenOverlayMessages[COIN_OFFER_PANEL], false);
    }
    SetActive(UICanvas_screenOverlayMessages[ALERT_PANEL], true);
    if (auto* t = alertText.Get()) t->SetText(message);
}

void GameManager::HideAlert() {
    if (currUIState == UIState::BUYCOINS && !IsActive(UICanvas_screenOverlayMessages[COIN_OFFER_PANEL])) {
        SetActive(UICanvas_screenOverlayMessages[COIN_OFFER_PANEL], true);
    }
    SetActive(UICanvas_screenOverlayMessages[ALERT_PANEL], false);
    isAlertDisplayed = false;
}

void GameManager::UpdateNotification() {
    // One answer from the scroll drives all badges alike, and without a scroll they are all
    // switched off.
    bool affordable = scroll && scroll->IsNotificationAvailable();
    for (auto& badge : notifications) SetActive(badge, affordable);
}

void GameManager::DeactivateAllNotifications() {
    for (auto& badge : notifications) SetActive(badge, false);
}

void GameManager::PlayButtonSound(bool isClose) {
    if (isClose) PlaySound(static_cast<int>(SoundType::BUTTON_CLOSE), static_cast<int>(SoundType::BUTTON_CLOSE));
    else PlaySound(static_cast<int>(SoundType::BUTTON_0), static_cast<int>(SoundType::BUTTON_1));
}

void GameManager::DoGrantRandomSkin(bool isSpecialType) { StartRoutine(GrantRandomSkinRoutine(isSpecialType)); }

engine::Routine GameManager::GrantRandomSkinRoutine(bool isSpecialType) {
    ShowUI(UIState::SKIN);
    // ShowUI has only just activated the skin screen, so the grant waits two frames before it
    // reaches the scroll. ShowUI must stay first for the wait to have any use.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (scroll) scroll->GrantRandomSkin(isSpecialType);
}

void GameManager::ModifySkinSelectTextSize(int langIdx) {
    // Languages not listed below keep 50; the listed ones get a smaller size, down to 30 for
    // French.
    float size = 50;
    switch (static_cast<LANGUAGE_TYPE>(langIdx)) {
        case LANGUAGE_TYPE::SPANISH:
        case LANGUAGE_TYPE::ITALIAN: size = 35; break;
        case LANGUAGE_TYPE::RUSSIAN: size = 45; break;
        case LANGUAGE_TYPE::FRENCH: size = 30; break;
        default: break;
    }
    if (auto* t = selectText.Get()) t->SetFontSize(size);
}

void GameManager::UpdateSkinCount() {
    int total = scroll ? scroll->GetAllSkinCount() : 0;
    // Owned over total: three entries in currSkinData and a scroll reporting 40 give "3/40".
    // Without a scroll the total reads 0.
    std::string text = std::to_string(currSkinData.size()) + "/" + std::to_string(total);
    for (auto& t : skinCountText) {
        if (auto* label = t.Get()) label->SetText(text);
    }
}

void GameManager::SelectLanguage(int langIdx) {
    // Valid values run from 0 to NONE - 1. Anything else returns before the stored choice, the
    // sound or the buttons are touched.
    if (langIdx < 0 || langIdx >= static_cast<int>(LANGUAGE_TYPE::NONE)) return;
    engine::Prefs::SetInt(USER_LANGUAGE, langIdx);
    engine::Prefs::Save();
    PlayButtonSound(false);
    ApplyLanguage(static_cast<LANGUAGE_TYPE>(langIdx));
    UpdateLanguageButtonState(langIdx);
    ModifySkinSelectTextSize(langIdx);
}

void GameManager::UpdateLanguageButtonState(int langIdx) {
    for (size_t i = 0; i < languageButtons.size(); ++i) {
        // The button of the language in use cannot be pressed, and every other one is made
        // pressable again, so the previous choice needs no separate reset.
        if (auto* button = languageButtons[i].Get()) button->SetInteractable(static_cast<int>(i) != langIdx);
    }
}

}  // namespace moonhop
