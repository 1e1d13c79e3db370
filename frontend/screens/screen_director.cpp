// The screens as the game asks for them: which full screen is up and the blur behind it, the
// overlay with its messages and alert, the texts, bars and controls the game fills in.
#include "frontend/screens/screen_director.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/render/blur_effect.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/game_manager/game_manager.h"
#include "services/device/cross_platform_manager.h"

namespace moonhop {

namespace {

using engine::SetActive;

// Turns the game manager's requests into changes on the wired scene objects. A screen switch goes
// through ShowScreen: one root is turned on, then BLUR_RULES picks from the old and new screen
// what happens to the blur on the game camera. The overlay is separate: its messages lie over
// whichever screen is up and use UIcamBlur instead. The remaining setters each map an enum value
// to a handle and pass the value on. Handles resolved here are tested for null first, so a call on
// an unwired one changes nothing.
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
    // When true, state is not looked at, so the MAINMENU default that ANY_SCREEN carries has no
    // meaning.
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

// Reads the table from the top, so for each destination the rows with a named origin must stand
// before its ANY_SCREEN row, or they would never be reached. For example, SKIN from BUYCOINS stops
// at its own row and gives NONE, while SKIN from MAINMENU fails that row's origin test and falls
// to the next one, which gives IN.
constexpr BlurAction BlurActionFor(UIState from, UIState to) {
    for (const auto& rule : BLUR_RULES) {
        if (rule.to == to && (rule.from.any || rule.from.state == from)) return rule.action;
    }
    return BlurAction::NONE;
}

// Without a platform manager the answer is false, and a pause then blurs in the ordinary way.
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

void ShowNumber(const engine::Ref<engine::UiText>& text, int value) {
    if (auto* t = text.Get()) t->SetText(std::to_string(value));
}

}  // namespace

// The cast gives null both when the manager has no screens and when its port is some other
// implementation, so callers must test the result.
ScreenDirector* ScreensOf(const GameManager& gm) { return dynamic_cast<ScreenDirector*>(gm.screens); }

void ScreenDirector::ShowOnlyScreen(UIState state) {
    // The position in toggleUI is the UIState value: for a state of value 2, slot 2 is turned on
    // and the others off. A value beyond the end of the list matches no slot and leaves all the
    // roots hidden.
    for (size_t i = 0; i < toggleUI.size(); ++i) SetActive(toggleUI[i], i == static_cast<size_t>(state));
}

void ScreenDirector::ShowScreen(UIState previous, UIState next) {
    ShowOnlyScreen(next);
    Perform(BlurActionFor(previous, next), blur.Get());
    if (next == UIState::INGAME) {
        // SetUsable can have switched the pause button off during play, so each entry into the
        // game makes it respond again.
        if (auto* button = pauseButton.Get()) button->SetInteractable(true);
    } else if (next == UIState::SKIN && previous == UIState::BUYCOINS) {
        // The coin offer was opened as an overlay message over the skin screen, so switching roots
        // does not close it. The blur rule for this pair is NONE, which keeps the skin screen's
        // own blur as it was.
        HideScreenMessage();
    }
}

void ScreenDirector::ShowCoinOffer(int coins, int jewels) {
    ShowScreenMessage(static_cast<int>(ScreenMessage::COIN_OFFER), coins, jewels);
}

// Bypasses ShowScreen and therefore the rule table, which has no row for GAMEOVER; the blur is
// asked for directly. The revive panel is set either way, so one left on by an earlier game over
// goes away when no revive is offered.
void ScreenDirector::ShowGameOver(bool reviveOffered) {
    ShowOnlyScreen(UIState::GAMEOVER);
    SetActive(gameoverUI.revivePanel, reviveOffered);
    SetActive(gameoverUI.continuePanel, true);
    Perform(BlurAction::IN, blur.Get());
}

// Only adds to the overlay: panels that are already up stay up until HideScreenMessage. An idx
// outside the array, such as -1 or 4, still brings up the blur and the overlay root but no panel.
void ScreenDirector::ShowScreenMessage(int idx, int coins, int jewels) {
    if (auto* b = UIcamBlur.Get()) b->Enable();
    SetActive(UICanvas_screenOverlay, true);
    if (idx >= 0 && static_cast<size_t>(idx) < UICanvas_screenOverlayMessages.size()) {
        SetActive(UICanvas_screenOverlayMessages[static_cast<size_t>(idx)], true);
    }
    // The balances matter to the coin offer alone; for other messages coins and jewels are ignored
    // and the counter box is left as it is.
    if (idx == static_cast<int>(ScreenMessage::COIN_OFFER)) {
        SetActive(overlayCounterBox, true);
        ShowNumber(coinText_overlay, coins);
        ShowNumber(jewelText_overlay, jewels);
    }
}

// Clears all the panels without asking which one was open, the alert included, since it sits in
// the same array.
void ScreenDirector::HideScreenMessage() {
    if (auto* b = UIcamBlur.Get()) b->SetEnabled(false);
    for (auto& panel : UICanvas_screenOverlayMessages) SetActive(panel, false);
    SetActive(UICanvas_screenOverlay, false);
    SetActive(overlayCounterBox, false);
}

// The limit flag picks the look of the cancel button, picture or text, and whether the alert
// carries the translated limit message.
void ScreenDirector::ShowAlert(bool limit, bool overCoinOffer) {
    SetActive(alertCancelButtonText, !limit);
    SetActive(alertCancelButtonImage, limit);
    std::string message = limit ? engine::Localization::Instance().Translate("Limit_RewardedAd") : "";
    SetActive(UICanvas_screenOverlay, true);
    // With overCoinOffer the alert takes the offer's place rather than lying on it. Only the
    // offer's panel is hidden; the counter box and its numbers stay, so HideAlert can bring the
    // offer back without filling it in again.
    if (overCoinOffer && IsActive(OverlayMessage(ScreenMessage::COIN_OFFER))) {
        SetActive(OverlayMessage(ScreenMessage::COIN_OFFER), false);
    }
    SetActive(OverlayMessage(ScreenMessage::ALERT), true);
    if (auto* t = alertText.Get()) t->SetText(message);
}

// Pass the same overCoinOffer as to ShowAlert. With true, the offer panel is opened whenever it is
// not active, whether or not it was up before the alert. The overlay root is not touched here;
// HideScreenMessage turns it off.
void ScreenDirector::HideAlert(bool overCoinOffer) {
    if (overCoinOffer && !IsActive(OverlayMessage(ScreenMessage::COIN_OFFER))) {
        SetActive(OverlayMessage(ScreenMessage::COIN_OFFER), true);
    }
    SetActive(OverlayMessage(ScreenMessage::ALERT), false);
}

// Returns the address of the handle, not the label, so null here means that no single label
// belongs to the value, while an unwired label shows up as an empty handle.
engine::Ref<engine::UiText>* ScreenDirector::TextRef(ScreenText text) {
    switch (text) {
        case ScreenText::STAGE: return &stageText;
        case ScreenText::STARTING_STAGE: return &startingStageText;
        case ScreenText::MAIN_MENU_STAGE: return &mainMenuStageText;
        case ScreenText::GAMEOVER_PROGRESS: return &progressText;
        case ScreenText::GAMEOVER_STAGE: return &stageText_gameover;
        case ScreenText::COINS: return &coinText;
        case ScreenText::JEWELS: return &jewelText;
        case ScreenText::COINS_OVERLAY: return &coinText_overlay;
        case ScreenText::JEWELS_OVERLAY: return &jewelText_overlay;
        case ScreenText::SKIN_COUNT: return nullptr;  // a list: see SetText
    }
    return nullptr;
}

void ScreenDirector::SetText(ScreenText text, const std::string& value) {
    if (text == ScreenText::SKIN_COUNT) {
        for (auto& t : skinCountText) {
            if (auto* label = t.Get()) label->SetText(value);
        }
    } else if (auto* ref = TextRef(text); ref && ref->Get()) {
        (*ref)->SetText(value);
    }
}

void ScreenDirector::SetFill(ScreenFill fill, float amount) {
    // Stays null for an unwired bar, and the amount is then dropped. No range is enforced on the
    // amount here.
    engine::Image* bar = nullptr;
    switch (fill) {
        case ScreenFill::IN_PLAY: bar = progressBar.inPlay.Get(); break;
        case ScreenFill::GAME_OVER: bar = progressBar.gameOver.Get(); break;
        case ScreenFill::MAIN_MENU_STAGE: bar = mainMenuStageProgress.Get(); break;
    }
    if (bar) bar->SetFillAmount(amount);
}

// The panels carry their own colours, so only their alpha changes.
void ScreenDirector::SetAlpha(ScreenFade fade, float alpha) {
    // The continue text fades by itself; any other fade value moves the game-over images and the
    // revive text together.
    if (fade == ScreenFade::CONTINUE_TEXT) {
        if (auto* text = gameoverTexts.continueText.Get()) text->SetAlpha(alpha);
        return;
    }
    for (auto& image : gameoverImg) {
        if (auto* i = image.Get()) i->SetAlpha(alpha);
    }
    if (auto* text = gameoverTexts.reviveText.Get()) text->SetAlpha(alpha);
}

void ScreenDirector::SetUsable(ScreenControl control, bool usable) {
    switch (control) {
        case ScreenControl::PAUSE:
            if (auto* button = pauseButton.Get()) button->SetInteractable(usable);
            break;
        case ScreenControl::REVIVE:
            if (auto* button = reviveButton.Get()) button->SetInteractable(usable);
            break;
        case ScreenControl::CONTINUE:
            // Unlike the other two controls, this one switches the button component itself rather
            // than its interactable state.
            if (auto* button = continueButton.Get()) button->SetEnabled(usable);
            break;
    }
}

void ScreenDirector::ShowBadges(bool affordable) {
    for (auto& badge : notifications) SetActive(badge, affordable);
}

void ScreenDirector::ShowLanguageChosen(int langIdx) {
    for (size_t i = 0; i < languageButtons.size(); ++i) {
        // The chosen language's button is the one that cannot be pressed: with langIdx 2, button 2
        // is off and the others are on. An index that matches no button leaves them all pressable.
        if (auto* button = languageButtons[i].Get()) button->SetInteractable(static_cast<int>(i) != langIdx);
    }
}

void ScreenDirector::SetSkinSelectTextSize(float size) {
    if (auto* t = selectText.Get()) t->SetFontSize(size);
}

void ScreenDirector::ShowTutorialHand(bool shown) { SetActive(tutorialAnim, shown); }

// Switches only the hand's graphics and leaves its object active, whereas ShowTutorialHand
// switches the whole object.
void ScreenDirector::DrawTutorialHand(bool drawn) {
    if (auto* hand = tutorialAnim.Get()) {
        std::vector<engine::Graphic*> pictures;
        hand->GetComponentsInChildren(pictures, true);
        for (auto* picture : pictures) picture->SetEnabled(drawn);
    }
}

void ScreenDirector::PlayIntro() {
    if (auto* intro = UIAnim.Get()) intro->SetTrigger(GameManager::HASH_MAIN_ON);
}

}  // namespace moonhop
