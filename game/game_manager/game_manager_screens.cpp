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
#include "services/device/cross_platform_manager.h"
#include "services/sound/sound_type.h"
#include "vocabulary/enum_names.h"

namespace moonhop {

namespace {

bool IsActive(const engine::Ref<engine::GameObject>& object) {
    auto* o = object.Get();
    return o && o->ActiveSelf();
}

// What a screen switch does to the game camera's blur.
enum class BlurAction {
    NONE,
    IN,             // enable, then blur in
    OUT,            // enable, then blur out
    CLEAR,          // no blur, immediately
    IN_OR_AT_ONCE,  // enable, then blur in; at once when the app is just back from the background
};

// Which screens a rule starts from: one screen, or any screen.
struct FromScreen {
    bool any = false;
    UIState state = UIState::MAINMENU;
};
constexpr FromScreen ANY_SCREEN{true};
constexpr FromScreen From(UIState state) { return {false, state}; }

struct BlurRule {
    UIState to;
    FromScreen from;
    BlurAction action;
};

// The first rule matching (to, from) decides; a switch no rule names leaves the blur alone.
// Game over and the coin offer never reach this table as destinations: the game-over sequence
// blurs by itself and the coin offer lies over the skin screen. The lobby, the climb and the
// stage-clear screen show the play field unblurred whatever came before (game over, the coin
// offer, a screen added later), so each ends on a clear.
constexpr BlurRule BLUR_RULES[] = {
    {UIState::MAINMENU, From(UIState::SKIN), BlurAction::OUT},
    {UIState::MAINMENU, From(UIState::OPTION), BlurAction::OUT},
    {UIState::MAINMENU, ANY_SCREEN, BlurAction::CLEAR},
    {UIState::INGAME, From(UIState::PAUSE), BlurAction::OUT},
    {UIState::INGAME, From(UIState::SKIN), BlurAction::OUT},
    {UIState::INGAME, ANY_SCREEN, BlurAction::CLEAR},
    {UIState::PAUSE, ANY_SCREEN, BlurAction::IN_OR_AT_ONCE},
    {UIState::STAGECLEAR, From(UIState::SKIN), BlurAction::OUT},
    {UIState::STAGECLEAR, From(UIState::OPTION), BlurAction::OUT},
    {UIState::STAGECLEAR, ANY_SCREEN, BlurAction::CLEAR},
    {UIState::SKIN, From(UIState::BUYCOINS), BlurAction::NONE},  // back from the coin offer
    {UIState::SKIN, ANY_SCREEN, BlurAction::IN},
    {UIState::OPTION, From(UIState::LANGUAGE), BlurAction::NONE},
    {UIState::OPTION, From(UIState::CREDIT), BlurAction::NONE},
    {UIState::OPTION, ANY_SCREEN, BlurAction::IN},
    {UIState::LANGUAGE, From(UIState::OPTION), BlurAction::NONE},
    {UIState::LANGUAGE, ANY_SCREEN, BlurAction::IN},
    {UIState::CREDIT, From(UIState::OPTION), BlurAction::NONE},
    {UIState::CREDIT, ANY_SCREEN, BlurAction::IN},
};

constexpr BlurAction BlurActionFor(UIState from, UIState to) {
    for (const auto& rule : BLUR_RULES) {
        if (rule.to == to && (rule.from.any || rule.from.state == from)) return rule.action;
    }
    return BlurAction::NONE;
}

bool AppIsBackFromBackground() {
    auto* glue = CrossPlatformManager::Instance();
    return glue && glue->IsApplicationPaused();
}

void Perform(BlurAction action, engine::BlurEffect* blur) {
    if (!blur) return;
    switch (action) {
        case BlurAction::NONE: break;
        case BlurAction::CLEAR: blur->Clear(); break;
        case BlurAction::IN:
            blur->Enable();
            blur->BlurIn();
            break;
        case BlurAction::OUT:
            blur->Enable();
            blur->BlurOut();
            break;
        case BlurAction::IN_OR_AT_ONCE:
            blur->Enable();
            if (AppIsBackFromBackground()) blur->BlurAtOnce();
            else blur->BlurIn();
            break;
    }
}

}  // namespace

void GameManager::ApplyBlur(bool blurIn) { Perform(blurIn ? BlurAction::IN : BlurAction::OUT, blur.Get()); }

void GameManager::ShowOnlyScreen(UIState state) {
    for (size_t i = 0; i < toggleUI.size(); ++i) SetActive(toggleUI[i], i == static_cast<size_t>(state));
}

void GameManager::ShowUI(int idx) { ShowUI(static_cast<UIState>(idx)); }

void GameManager::ShowUI(UIState destState) {
    const UIState previous = currUIState;
    if (destState == UIState::GAMEOVER) {
        // The game-over sequence switches the screen roots itself, after its delay.
        StartRoutine(ShowGameoverUI());
    } else if (destState == UIState::BUYCOINS) {
        if (auto* t = coinText_overlay.Get()) t->SetText(std::to_string(currCoin));
        if (auto* t = jewelText_overlay.Get()) t->SetText(std::to_string(currJewel));
        if (scroll) scroll->ToggleRectFaster(false);
        ShowScreenMessage(ScreenMessage::COIN_OFFER);
    } else {
        ShowOnlyScreen(destState);
        Perform(BlurActionFor(previous, destState), blur.Get());
        switch (destState) {
            case UIState::MAINMENU:
                UpdateNotification();
                SendEvent(EventType_Zarvo::MAIN_SCREEN);
                break;
            case UIState::INGAME:
                if (auto* button = pauseButton.Get()) button->SetInteractable(true);
                break;
            case UIState::STAGECLEAR: UpdateNotification(); break;
            case UIState::SKIN:
                if (previous == UIState::BUYCOINS) {
                    HideScreenMessage();
                    if (scroll) scroll->ToggleRectFaster(true);
                }
                break;
            default: break;
        }
    }
    currUIState = destState;
    engine::trace::Emit("ui", {{"value", ToString(destState)}});
}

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
        for (auto* picture : pictures) picture->SetEnabled(!isOn);
    }
}

void GameManager::ShowScreenMessage(ScreenMessage message) { ShowScreenMessage(static_cast<int>(message)); }

void GameManager::ShowScreenMessage(int idx) {
    if (auto* b = UIcamBlur.Get()) b->Enable();
    SetActive(UICanvas_screenOverlay, true);
    if (idx >= 0 && static_cast<size_t>(idx) < UICanvas_screenOverlayMessages.size()) {
        SetActive(UICanvas_screenOverlayMessages[static_cast<size_t>(idx)], true);
    }
    if (idx == static_cast<int>(ScreenMessage::COIN_OFFER)) {
        SetActive(overlayCounterBox, true);
        if (auto* t = coinText_overlay.Get()) t->SetText(std::to_string(currCoin));
        if (auto* t = jewelText_overlay.Get()) t->SetText(std::to_string(currJewel));
    }
}

void GameManager::HideScreenMessage() {
    if (auto* b = UIcamBlur.Get()) b->SetEnabled(false);
    for (auto& panel : UICanvas_screenOverlayMessages) SetActive(panel, false);
    SetActive(UICanvas_screenOverlay, false);
    SetActive(overlayCounterBox, false);
}

void GameManager::ShowAlert(int idx) {
    if (currUIState != UIState::SKIN && currUIState != UIState::BUYCOINS) return;
    isAlertDisplayed = true;
    bool limit = idx == LIMIT_REWARDED_AD_ALERT;
    SetActive(alertCancelButtonText, !limit);
    SetActive(alertCancelButtonImage, limit);
    std::string message = limit ? engine::Localization::Instance().Translate("Limit_RewardedAd") : "";
    SetActive(UICanvas_screenOverlay, true);
    if (currUIState == UIState::BUYCOINS && IsActive(OverlayMessage(ScreenMessage::COIN_OFFER))) {
        SetActive(OverlayMessage(ScreenMessage::COIN_OFFER), false);
    }
    SetActive(OverlayMessage(ScreenMessage::ALERT), true);
    if (auto* t = alertText.Get()) t->SetText(message);
}

void GameManager::HideAlert() {
    if (currUIState == UIState::BUYCOINS && !IsActive(OverlayMessage(ScreenMessage::COIN_OFFER))) {
        SetActive(OverlayMessage(ScreenMessage::COIN_OFFER), true);
    }
    SetActive(OverlayMessage(ScreenMessage::ALERT), false);
    isAlertDisplayed = false;
}

void GameManager::UpdateNotification() {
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
        default: break;
    }
    if (auto* t = selectText.Get()) t->SetFontSize(size);
}

void GameManager::UpdateSkinCount() {
    int total = scroll ? scroll->GetAllSkinCount() : 0;
    std::string text = std::to_string(currSkinData.size()) + "/" + std::to_string(total);
    for (auto& t : skinCountText) {
        if (auto* label = t.Get()) label->SetText(text);
    }
}

void GameManager::SelectLanguage(int langIdx) {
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
        if (auto* button = languageButtons[i].Get()) button->SetInteractable(static_cast<int>(i) != langIdx);
    }
}

}  // namespace moonhop
