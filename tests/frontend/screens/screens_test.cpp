// The screens on the real game scene, headless: which roots exist and switch, what the
// controls do when tapped through the real input path, and that every label fits its box
// in every language and on a tablet. Set MOONHOP_SCREENSHOT_DIR to also save each screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/storage/key_value_store.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/label_fitter.h"
#include "game/game_manager/game_manager.h"
#include "playfield/moon/moon.h"
#include "services/sound/sound_manager.h"
#include "support/game_scene_fixture.h"
#include "vocabulary/enum_names.h"
#include "vocabulary/enums.h"
#include "vocabulary/player_data.h"

namespace {

using engine::Vec2;
using moonhop::GameManager;
using moonhop::LANGUAGE_TYPE;
using moonhop::PlayerState;
using moonhop::UIState;

// NONE doubles as the number of languages, so the real ones must run from 0 without gaps and stand
// before it. The loops below cast 0 to LANGUAGE_COUNT - 1 straight to LANGUAGE_TYPE; a language
// placed after NONE would go untested.
constexpr int LANGUAGE_COUNT = static_cast<int>(LANGUAGE_TYPE::NONE);
// Each state's numeric value is also its index into gm->toggleUI, so the order here is free but
// the enum values are not. The overlay cards are not in this list and are walked separately.
const UIState FULL_SCREENS[] = {UIState::MAINMENU, UIState::INGAME,     UIState::PAUSE,
                                UIState::GAMEOVER, UIState::STAGECLEAR, UIState::SKIN,
                                UIState::OPTION,   UIState::LANGUAGE,   UIState::CREDIT};

using GameScreens = moonhop::testing::GameSceneTest;

// The lobby title's letters (about a font size tall about the box's centre), in screen pixels,
// lie wholly between the lowest point the lobby moon reaches and the stage card, at full size
// where there is room for it.
void ExpectTitleBetweenMoonAndCard(const engine::Canvas& canvas, engine::GameObject& lobby, bool fullSize) {
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float viewTop = camera->Object().transform().Position().y + camera->orthographicSize;
    const float moonBottom = camera->WorldToScreenPoint({0, viewTop - moonhop::Moon::LOBBY_REACH_BELOW_VIEW_TOP, 0}).y;
    auto edges = [&canvas](engine::GameObject& object) {
        Vec2 corners[4];
        object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return std::pair{canvas.WorldToScreen(corners[1]).y, canvas.WorldToScreen(corners[0]).y};  // top, bottom
    };
    engine::GameObject* titleObject = lobby.FindDescendant("GameTitle");
    engine::GameObject* card = lobby.FindDescendant("StageCard");
    ASSERT_TRUE(titleObject && card);
    auto* title = titleObject->GetComponent<engine::UiText>();
    auto [boxTop, boxBottom] = edges(*titleObject);
    const float letters = title->FontSize() * canvas.ScaleFactor();
    const float centre = (boxTop + boxBottom) / 2;
    const float cardTop = edges(*card).first;
    EXPECT_GT(centre - letters / 2, moonBottom);
    EXPECT_LT(centre + letters / 2, cardTop);
    if (fullSize) EXPECT_FLOAT_EQ(title->FontSize(), 140);
    else EXPECT_LT(title->FontSize(), 140);
}

TEST_F(GameScreens, EveryScreenHasARootAndShowUISwitchesExactlyOne) {
    ASSERT_EQ(screens->toggleUI.size(), 11u);
    EXPECT_EQ(screens->toggleUI[6].Get(), nullptr);
    for (UIState state : FULL_SCREENS) EXPECT_NE(screens->toggleUI[static_cast<size_t>(state)].Get(), nullptr);
    EXPECT_EQ(ActiveRoots(), 1);
    EXPECT_TRUE(Root(UIState::MAINMENU).ActiveSelf());
    for (UIState state : FULL_SCREENS) {
        if (state == UIState::GAMEOVER) continue;  // its sequence switches the roots later
        gm->ShowUI(state);
        EXPECT_EQ(ActiveRoots(), 1) << moonhop::ToString(state);
        EXPECT_TRUE(Root(state).ActiveSelf()) << moonhop::ToString(state);
    }
}

// The UI canvas's intro plays once the game manager starts: the lobby fades in and settles.
TEST_F(GameScreens, TheLobbyIntroPlaysAtStart) {
    ASSERT_NE(screens->UIAnim.Get(), nullptr);
    EXPECT_TRUE(screens->UIAnim->IsInState(GameManager::HASH_MAIN_ON));
    auto* group = Root(UIState::MAINMENU).GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->alpha, 1.0f) << "still fading in";
    Frames(40);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Root(UIState::MAINMENU).transform().LocalScale().x, 1.0f);
}

TEST_F(GameScreens, MainMenuShowsTheStageAndTheCounters) {
    Frames(1);
    EXPECT_EQ(screens->mainMenuStageText->Text(), "1/10");
    EXPECT_EQ(screens->coinText->Text(), std::to_string(gm->CurrCoin()));
    gm->UpdateSkinCount();
    EXPECT_EQ(screens->skinCountText[0]->Text(), std::to_string(gm->CurrSkinData().size()) + "/28");
}

TEST_F(GameScreens, EachLanguageButtonSelectsItsLanguage) {
    gm->ShowUI(UIState::LANGUAGE);
    gm->SelectLanguage(LANGUAGE_COUNT - 1);  // so the first button can be pressed
    Frames(2);
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        auto& button = screens->languageButtons[static_cast<size_t>(i)]->Object();
        // Each button names its own language, in that language.
        EXPECT_EQ(button.GetComponentInChildren<engine::UiText>()->Text(),
                  engine::Localization::Instance().TranslateIn(moonhop::ToString(static_cast<LANGUAGE_TYPE>(i)),
                                                               "LanguageName"));
        Tap(button);
        EXPECT_EQ(engine::Prefs::GetInt(GameManager::USER_LANGUAGE, -1), i);
        EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), moonhop::ToString(static_cast<LANGUAGE_TYPE>(i)));
        for (int j = 0; j < LANGUAGE_COUNT; ++j) {
            EXPECT_EQ(screens->languageButtons[static_cast<size_t>(j)]->Interactable(), j != i) << i << " " << j;
        }
    }
    // The chosen language's own button does nothing.
    engine::Prefs::SetInt(GameManager::USER_LANGUAGE, -1);
    Tap(screens->languageButtons[LANGUAGE_COUNT - 1]->Object());
    EXPECT_EQ(engine::Prefs::GetInt(GameManager::USER_LANGUAGE, -2), -1);
}

TEST_F(GameScreens, OptionSwitchesTurnSoundAndVibrationOffAndOn) {
    auto* sound = moonhop::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->toggleSoundBtn[0].Get(), nullptr);
    ASSERT_NE(sound->toggleHapticBtn[1].Get(), nullptr);
    gm->ShowUI(UIState::OPTION);
    Frames(2);
    // Both settings must start on: element 0 of each pair is the control shown while the setting
    // is on, element 1 while it is off. A tap swaps the two, so the taps below have to alternate
    // between them.
    ASSERT_TRUE(sound->IsAudioOn());
    ASSERT_TRUE(sound->IsViberationOn());
    Tap(*sound->toggleSoundBtn[0].Get());
    EXPECT_FALSE(sound->IsAudioOn());
    EXPECT_FALSE(sound->toggleSoundBtn[0]->ActiveSelf());
    EXPECT_TRUE(sound->toggleSoundBtn[1]->ActiveSelf());
    EXPECT_TRUE(sound->IsViberationOn());  // the other switch is left alone
    Tap(*sound->toggleSoundBtn[1].Get());
    EXPECT_TRUE(sound->IsAudioOn());
    Tap(*sound->toggleHapticBtn[0].Get());
    EXPECT_FALSE(sound->IsViberationOn());
    EXPECT_TRUE(sound->toggleHapticBtn[1]->ActiveSelf());
    Tap(*sound->toggleHapticBtn[1].Get());
    EXPECT_TRUE(sound->IsViberationOn());
    // Closing goes back to the lobby in the default state.
    Tap(Control(UIState::OPTION, "CloseButton"));
    EXPECT_EQ(gm->CurrUIState(), UIState::MAINMENU);
}

TEST_F(GameScreens, PlayPauseResumeAndHomeThroughTheirButtons) {
    // Play and home change the state behind the fader.
    Tap(Control(UIState::MAINMENU, "PlayButton"));
    WaitForFader();
    ASSERT_EQ(gm->_playerState, PlayerState::READY);
    EXPECT_EQ(gm->CurrUIState(), UIState::INGAME);
    Tap(screens->pauseButton->Object());
    EXPECT_EQ(gm->_playerState, PlayerState::PAUSING);
    EXPECT_EQ(gm->CurrUIState(), UIState::PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    Tap(Control(UIState::PAUSE, "ResumeButton"));
    Frames(2);
    EXPECT_EQ(gm->_playerState, PlayerState::READY);
    EXPECT_EQ(gm->CurrUIState(), UIState::INGAME);
    auto* moon = dynamic_cast<moonhop::Moon*>(gm->moon);
    ASSERT_NE(moon, nullptr);
    moon->RingLight();  // as the moon's clip does when a later stage waits for its launch
    Frames(2);
    ASSERT_TRUE(moon->ringLight->ActiveSelf());
    Tap(screens->pauseButton->Object());
    Tap(Control(UIState::PAUSE, "HomeButton"));
    EXPECT_TRUE(WaitForFader());
    EXPECT_EQ(gm->_playerState, PlayerState::DEFAULT);
    EXPECT_EQ(gm->CurrUIState(), UIState::MAINMENU);
    EXPECT_FALSE(moon->ringLight->ActiveSelf()) << "the lobby waits for no launch";
}

// The shop's badge follows the balance at once: coins granted on the lobby (the first day's
// reward) show it without another screen opening first.
TEST_F(GameScreens, TheSkinsBadgeFollowsTheBalanceAtOnce) {
    moonhop::PlayerData broke;
    broke.currStage = 3;
    broke.currSkinData.push_back({0, "FrogSkin_0", false});
    gm->LoadPlayerData(broke);
    ASSERT_FALSE(screens->notifications.empty());
    EXPECT_FALSE(screens->notifications[0]->ActiveSelf());
    gm->GetCoinWithoutUpdatingText(500);
    EXPECT_TRUE(screens->notifications[0]->ActiveSelf());
}

TEST_F(GameScreens, AlertClosesWithEitherControl) {
    gm->ShowUI(UIState::SKIN);
    gm->ShowAlert(3);
    Frames(2);
    ASSERT_TRUE(gm->State().IsAlertDisplayed());
    EXPECT_FALSE(screens->alertText->Text().empty());
    Tap(*screens->alertCancelButtonImage.Get());
    EXPECT_FALSE(gm->State().IsAlertDisplayed());
    EXPECT_FALSE(screens->OverlayMessage(moonhop::ScreenMessage::ALERT)->ActiveSelf());
    gm->ShowAlert(0);
    Frames(2);
    Tap(*screens->alertCancelButtonText.Get());
    EXPECT_FALSE(gm->State().IsAlertDisplayed());
    // The overlay root stays up without a card: the skin screen beneath still takes taps.
    Tap(Control(UIState::SKIN, "CloseButton"));
    EXPECT_EQ(gm->CurrUIState(), UIState::MAINMENU);
}

// The smallest share of its design size a label may be fitted down to and still read well.
constexpr float MIN_READABLE_SHRINK = 0.7f;

// Every label of every screen and overlay card, in one language: the text's laid-out size
// must fit inside its rectangle, without shrinking it past reading.
void ExpectLabelsFit(engine::GameObject& root, const std::string& where) {
    std::vector<engine::UiText*> texts;
    root.GetComponentsInChildren(texts);
    for (auto* text : texts) {
        // An empty label has nothing to measure, and some texts are only filled in during play.
        if (text->Text().empty()) continue;
        Vec2 need = text->PreferredSize();
        Vec2 box = text->Rect().Size();
        // Half a unit of slack absorbs rounding in the layout: a box 200 wide accepts a text of
        // 200.5 but not 201.
        EXPECT_LE(need.x, box.x + 0.5f) << where << ": \"" << text->Text() << "\" in " << text->Object().Name();
        EXPECT_LE(need.y, box.y + 0.5f) << where << ": \"" << text->Text() << "\" in " << text->Object().Name();
        // Fitting alone is not enough, since a fitter could pass the checks above by making the
        // text tiny. A label shrunk to 0.8 of its design size passes, one at 0.6 fails. Labels
        // without an enabled fitter are held to the box check only.
        if (auto* fitter = text->GetComponent<moonhop::LabelFitter>(); fitter && fitter->Enabled()) {
            EXPECT_GE(fitter->Shrink(), MIN_READABLE_SHRINK) << where << ": \"" << text->Text() << "\"";
        }
    }
}

TEST_F(GameScreens, EveryLabelFitsItsBoxInEveryLanguage) {
    auto& loc = engine::Localization::Instance();
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang) {
        gm->SelectLanguage(lang);
        std::string name(moonhop::ToString(static_cast<LANGUAGE_TYPE>(lang)));
        screens->stageText->SetText(loc.Translate("InGame_stage") + " 888");
        screens->alertText->SetText(loc.Translate("Limit_RewardedAd"));
        for (UIState state : FULL_SCREENS) {
            for (auto& root : screens->toggleUI) {
                if (root.Get()) root->SetActive(root.Get() == &Root(state));
            }
            Frames(1);
            ExpectLabelsFit(Root(state), name + " " + std::string(moonhop::ToString(state)));
        }
        screens->UICanvas_screenOverlay->SetActive(true);
        for (auto& panel : screens->UICanvas_screenOverlayMessages) {
            panel->SetActive(true);
            Frames(1);
            ExpectLabelsFit(*panel.Get(), name + " overlay " + panel->Name());
            panel->SetActive(false);
        }
    }
}

// Walks every screen and saves it, for looking at (only with MOONHOP_SCREENSHOT_DIR).
void SnapshotAll(GameManager& gm, moonhop::ScreenDirector& screens, const std::string& prefix,
                 const std::function<void(const std::string&)>& snap, const std::function<void(int)>& frames) {
    for (UIState state : FULL_SCREENS) {
        for (auto& root : screens.toggleUI) {
            if (root.Get()) root->SetActive(root.Get() == screens.toggleUI[static_cast<size_t>(state)].Get());
        }
        frames(2);
        snap(prefix + "_" + std::string(moonhop::ToString(state)));
    }
    gm.ShowUI(UIState::SKIN);
    for (int panel = 0; panel < 4; ++panel) {
        if (panel == 3) gm.ShowAlert(3);
        else gm.ShowScreenMessage(panel);
        frames(2);
        snap(prefix + "_overlay" + std::to_string(panel));
        gm.HideScreenMessage();
    }
}

class TabletScreens : public GameScreens {
protected:
    // The size goes in through the constructor because GoogleTest calls SetUp only after
    // construction, so it is known by then.
    TabletScreens() : GameScreens({1536, 2048}) {}
};

TEST_F(TabletScreens, EdgeControlsFollowTheScreenEdgesAndTheRestStaysCentred) {
    EXPECT_NEAR(uiCanvas->Size().x, 1440, 1);
    EXPECT_NEAR(uiCanvas->Size().y, 1920, 1);
    gm->ShowUI(UIState::INGAME);
    Frames(2);
    Vec2 corners[4];
    screens->pauseButton->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    Vec2 topRight = uiCanvas->WorldToScreen(corners[2]);
    EXPECT_GT(topRight.x, screenPixels.x - 100);
    EXPECT_LE(topRight.x, screenPixels.x);
    EXPECT_LT(topRight.y, 100);
    EXPECT_GE(topRight.y, 0);
    gm->ShowUI(UIState::MAINMENU);
    Frames(2);
    auto& play = Control(UIState::MAINMENU, "PlayButton");
    EXPECT_NEAR(uiCanvas->WorldToScreen(play.GetComponent<engine::RectTransform>()->WorldCenter()).x,
                screenPixels.x * 0.5f, 1);
    auto& coins = Control(UIState::MAINMENU, "CoinCounter");
    coins.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    EXPECT_LT(uiCanvas->WorldToScreen(corners[0]).x, 100);
    Frames(180);  // the intro settled
    ExpectTitleBetweenMoonAndCard(*uiCanvas, Root(UIState::MAINMENU), false);
    SnapshotAll(
        *gm, *screens, "tablet", [this](const std::string& n) { Snapshot(n); }, [this](int n) { Frames(n); });
}

TEST_F(GameScreens, TheLobbyTitleSitsUnderTheMoonAtFullSize) {
    Frames(180);  // the intro settled
    ExpectTitleBetweenMoonAndCard(*uiCanvas, Root(UIState::MAINMENU), true);
}

TEST_F(GameScreens, Screenshots) {
    if (!std::getenv("MOONHOP_SCREENSHOT_DIR")) GTEST_SKIP() << "set MOONHOP_SCREENSHOT_DIR to save the screens";
    for (int lang : {0, 10, 4}) {
        gm->SelectLanguage(lang);
        SnapshotAll(
            *gm, *screens, std::string(moonhop::ToString(static_cast<LANGUAGE_TYPE>(lang))),
            [this](const std::string& n) { Snapshot(n); }, [this](int n) { Frames(n); });
    }
}

}  // namespace
