/*
 * Checks which screen roots, overlay panels and blur the game manager shows for a UI state, and
 * how a language is mapped, stored and marked on its button. GameManagerScreens adds a
 * ScreenDirector whose references point at plain objects, so a test calls ShowUI and reads their
 * active flags. The blur is judged in two ways: ObservedBlur classifies a single switch at the
 * moment it happens, while BlurTarget runs frames until the animation settles. The locale table
 * test needs no scene.
 */
#include "engine/render/blur_effect.h"
#include "engine/storage/key_value_store.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "frontend/screens/screen_director.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_fixture.h"
#include "game/language/language_setup.h"
#include "services/device/cross_platform_manager.h"
#include "support/game_manager_probe.h"
#include "vocabulary/enum_names.h"

namespace moonhop::testing {
namespace {

class GameManagerScreens : public GameManagerScene {
protected:
    engine::BlurEffect* blur = nullptr;
    // Shares its indices with toggleUI; the tests rely on 1 being the screen in play and 5 the
    // skin screen.
    std::vector<engine::GameObject*> roots;
    // Children of the overlay; panel 1 holds the coin offer and panel 3 is used as an alert.
    std::array<engine::GameObject*, 4> panels{};
    engine::GameObject* overlay = nullptr;
    ScreenDirector* screens = nullptr;

    void SetUp() override {
        // Has to come first, because it creates gm and opens the scene that the objects below are
        // added to.
        GameManagerScene::SetUp();
        screens = &engine::GameObject::Create("Screens").AddComponent<ScreenDirector>();
        gm->screens = screens;
        blur = &engine::GameObject::Create("Camera").AddComponent<engine::BlurEffect>();
        screens->blur.Reset(blur);
        for (int i = 0; i <= 10; ++i) {
            roots.push_back(&engine::GameObject::Create("Screen" + std::to_string(i)));
            screens->toggleUI.emplace_back(roots.back());
        }
        overlay = &engine::GameObject::Create("Overlay");
        screens->UICanvas_screenOverlay.Reset(overlay);
        for (int i = 0; i < 4; ++i) {
            panels[static_cast<size_t>(i)] = &engine::GameObject::Create("Panel" + std::to_string(i), overlay);
            // Each panel is switched off by its own flag, as the tests read ActiveSelf, which does
            // not reflect the overlay's state.
            panels[static_cast<size_t>(i)]->SetActive(false);
            screens->UICanvas_screenOverlayMessages[static_cast<size_t>(i)].Reset(panels[static_cast<size_t>(i)]);
        }
        overlay->SetActive(false);
    }

    // What switching from one screen to another does to the blur, told apart by starting once
    // from no blur and once from a full one, the effect switched off both times:
    // I blur in, O blur out, A full blur at once, C clear, - nothing.
    char ObservedBlur(UIState from, UIState to) {
        // Sets up the screen being left; whatever this switch does to the blur is wiped by the
        // next two lines.
        gm->ShowUI(from);
        blur->Clear();
        blur->SetEnabled(false);
        gm->ShowUI(to);
        // Kept in locals because the second run below uses the same effect and overwrites its
        // state.
        const bool enabledFromNone = blur->Enabled(), animatingFromNone = blur->IsAnimating();
        const float amountFromNone = blur->Amount();

        // The first run cannot tell a clear from no action, since both leave an effect that is off
        // and at 0. Starting from full, only a clear ends at 0 without animating.
        gm->ShowUI(from);
        blur->BlurAtOnce();
        blur->SetEnabled(false);
        gm->ShowUI(to);
        const bool clearedFromFull = blur->Amount() == 0 && !blur->IsAnimating();

        // An effect still switched off after the first run was either cleared or left alone, and
        // the second run decides which.
        if (!enabledFromNone) return clearedFromFull ? 'C' : '-';
        if (animatingFromNone) return 'I';
        // The effect is on but still: an amount of 1 means it was filled at once, anything else a
        // blur out, which has nothing to animate when it starts from 0.
        return amountFromNone == 1 ? 'A' : 'O';
    }

    // Where the blur is heading: 1 blurring in (or full), 0 out (or none).
    float BlurTarget() {
        // The limit of 60 frames, one second at the fixture's step, keeps an endless animation
        // from hanging the test.
        for (int i = 0; i < 60 && blur->IsAnimating(); ++i) Frames(1);
        return blur->Amount();
    }
};

TEST_F(GameManagerScreens, TheBlurFollowsTheScreenWalks) {
    struct Step {
        UIState to;
        float blur;
    };
    // main menu -> options -> language -> options -> main menu, then in play -> pause -> in play.
    const Step walk[] = {{UIState::MAINMENU, 0}, {UIState::OPTION, 1},   {UIState::LANGUAGE, 1},
                         {UIState::OPTION, 1},   {UIState::MAINMENU, 0}, {UIState::INGAME, 0},
                         {UIState::PAUSE, 1},    {UIState::INGAME, 0},   {UIState::SKIN, 1},
                         {UIState::BUYCOINS, 1}, {UIState::SKIN, 1},     {UIState::MAINMENU, 0}};
    // The blur carries over from step to step, so the order of the walk matters: BUYCOINS leaves
    // the blur alone and reads 1 only because SKIN blurred in before it.
    for (const auto& step : walk) {
        gm->ShowUI(step.to);
        EXPECT_FLOAT_EQ(BlurTarget(), step.blur) << ToString(step.to);
    }
}

// Every screen, in the order of the columns below.
constexpr UIState SCREENS[] = {UIState::MAINMENU,   UIState::INGAME, UIState::PAUSE,  UIState::GAMEOVER,
                               UIState::STAGECLEAR, UIState::SKIN,   UIState::OPTION, UIState::BUYCOINS,
                               UIState::LANGUAGE,   UIState::CREDIT};

TEST_F(GameManagerScreens, EverySwitchBetweenTwoScreensDoesItsBlur) {
    // One row per screen switched to, one column per screen switched from (MAINMENU, INGAME,
    // PAUSE, GAMEOVER, STAGECLEAR, SKIN, OPTION, BUYCOINS, LANGUAGE, CREDIT):
    // I blur in, O blur out, C clear, - the blur left alone.
    const std::pair<UIState, const char*> expected[] = {
        {UIState::MAINMENU, "CCCCCOOCCC"}, {UIState::INGAME, "CCOCCOCCCC"},     {UIState::PAUSE, "IIIIIIIIII"},
        {UIState::GAMEOVER, "----------"}, {UIState::STAGECLEAR, "CCCCCOOCCC"}, {UIState::SKIN, "IIIIIII-II"},
        {UIState::OPTION, "IIIIIIII--"},   {UIState::BUYCOINS, "----------"},   {UIState::LANGUAGE, "IIIIII-III"},
        {UIState::CREDIT, "IIIIII-III"},
    };
    for (const auto& [to, row] : expected) {
        std::string seen;
        // Letters are added in the order of SCREENS. In the row for SKIN the dash is the eighth
        // letter, the switch from BUYCOINS: closing the offer keeps the blur that is already
        // there.
        for (UIState from : SCREENS) seen += ObservedBlur(from, to);
        EXPECT_EQ(seen, row) << "switching to " << ToString(to);
    }
}

TEST_F(GameManagerScreens, ThePauseScreenBlursAtOnceWhenTheAppComesBack) {
    auto& glue = engine::GameObject::Create("Glue").AddComponent<CrossPlatformManager>();
    // The instant blur depends on this flag; once it is taken back below, the same switch blurs in
    // gradually again.
    glue.OnAppPause(true);
    EXPECT_EQ(ObservedBlur(UIState::INGAME, UIState::PAUSE), 'A');
    EXPECT_EQ(ObservedBlur(UIState::PAUSE, UIState::INGAME), 'O') << "only the pause screen blurs at once";
    glue.OnAppPause(false);
    EXPECT_EQ(ObservedBlur(UIState::INGAME, UIState::PAUSE), 'I');
}

TEST_F(GameManagerScreens, RootsSwitchExceptForGameOverAndTheCoinOffer) {
    gm->ShowUI(UIState::SKIN);
    EXPECT_TRUE(roots[5]->ActiveSelf());
    // Counting over all eleven roots also catches a second screen that was left on.
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(), [](auto* r) { return r->ActiveSelf(); }), 1);
    gm->ShowUI(UIState::BUYCOINS);
    EXPECT_TRUE(roots[5]->ActiveSelf()) << "the coin offer lies over the skin screen";
    EXPECT_TRUE(panels[1]->ActiveSelf());
    gm->ShowUI(UIState::SKIN);
    // Going back to the shop takes away the whole overlay, not just the offer's panel.
    EXPECT_FALSE(overlay->ActiveSelf());
    // Shown first so that root 1 is the one still on when the game-over state follows.
    gm->ShowUI(UIState::INGAME);
    gm->ShowUI(UIState::GAMEOVER);
    EXPECT_EQ(gm->CurrUIState(), UIState::GAMEOVER);
    EXPECT_TRUE(roots[1]->ActiveSelf()) << "the game-over sequence switches the roots later";
}

TEST_F(GameManagerScreens, AlertsShowOnlyOverTheShopAndReplaceTheCoinOffer) {
    gm->ShowUI(UIState::MAINMENU);
    // Refused on the main menu: neither the alert flag nor the panel changes.
    gm->ShowAlert(3);
    EXPECT_FALSE(gm->State().IsAlertDisplayed());
    EXPECT_FALSE(panels[3]->ActiveSelf());

    gm->ShowUI(UIState::SKIN);
    // The offer must be open before the alert, so that there is something to replace and later to
    // bring back.
    gm->ShowUI(UIState::BUYCOINS);
    // The argument is the panel's index, so 3 switches on panels[3].
    gm->ShowAlert(3);
    EXPECT_TRUE(gm->State().IsAlertDisplayed());
    EXPECT_FALSE(panels[1]->ActiveSelf());
    EXPECT_TRUE(panels[3]->ActiveSelf());
    gm->HideAlert();
    EXPECT_FALSE(gm->State().IsAlertDisplayed());
    EXPECT_TRUE(panels[1]->ActiveSelf()) << "closing the alert brings the coin offer back";
    EXPECT_FALSE(panels[3]->ActiveSelf());
}

TEST_F(GameManagerScreens, CancelUIDependsOnThePlayerState) {
    gm->LoadPlayerData();
    gm->Progress().SetCurrStage(12);
    gm->SetState(PlayerState::READY);
    gm->ShowUI(UIState::OPTION);
    // Stops time, which CancelUI then has to undo together with the pause flag.
    gm->SetAdditionalUIState(true);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    gm->CancelUI();
    EXPECT_EQ(gm->CurrUIState(), UIState::INGAME);
    EXPECT_FALSE(gm->State().IsPaused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // The first shot ends READY, the state in which a cancel leads back to the game.
    gm->FrogFirstFire();
    gm->ShowUI(UIState::OPTION);
    for (PlayerState s : {PlayerState::PLAYING, PlayerState::PAUSING}) {
        // Set through the probe because SetState(PAUSING) would itself switch to the pause screen
        // and spoil the comparison.
        GameManagerProbe::SetPlayerState(*gm, s);
        gm->CancelUI();
        EXPECT_EQ(gm->CurrUIState(), UIState::OPTION) << ToString(s);
    }
}

TEST(LanguageSetup, DeviceLocalesMapAsTheTableSays) {
    struct Case {
        const char* locale;
        LANGUAGE_TYPE expected;
    };
    // Covers underscore and hyphen forms, bare codes and the three-letter hin. Plain zh counts as
    // T_CHINESE, zh-Hans-HK as S_CHINESE because the script decides before the region, and
    // languages without an entry, such as tr, fall back to ENGLISH.
    const Case cases[] = {
        {"zh_TW", LANGUAGE_TYPE::T_CHINESE},
        {"zh", LANGUAGE_TYPE::T_CHINESE},
        {"zh-Hant", LANGUAGE_TYPE::T_CHINESE},
        {"zh_CN", LANGUAGE_TYPE::S_CHINESE},
        {"zh-Hans-HK", LANGUAGE_TYPE::S_CHINESE},
        {"fr_CA", LANGUAGE_TYPE::FRENCH},
        {"de", LANGUAGE_TYPE::GERMAN},
        {"it_IT", LANGUAGE_TYPE::ITALIAN},
        {"ja_JP", LANGUAGE_TYPE::JAPANESE},
        {"ko", LANGUAGE_TYPE::KOREAN},
        {"pt_BR", LANGUAGE_TYPE::PORTUGUESE},
        {"ru", LANGUAGE_TYPE::RUSSIAN},
        {"es_MX", LANGUAGE_TYPE::SPANISH},
        {"hi_IN", LANGUAGE_TYPE::HINDI},
        {"hin", LANGUAGE_TYPE::HINDI},
        {"ar_EG", LANGUAGE_TYPE::ENGLISH},
        {"tr", LANGUAGE_TYPE::ENGLISH},
        {"", LANGUAGE_TYPE::ENGLISH},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFromDeviceLocale(c.locale), c.expected) << c.locale;
}

TEST_F(GameManagerScreens, ChoosingALanguageIsStoredLocksItsButtonAndSurvivesARestart) {
    engine::KeyValueStore store(dir / "settings.json");
    auto* previous = engine::Prefs::Install(&store);
    std::vector<engine::Button*> buttons;
    // Fourteen buttons, 0 to 13; a button's position in languageButtons is the number of its
    // language.
    for (int i = 0; i < 14; ++i) {
        buttons.push_back(&engine::GameObject::Create("Lang" + std::to_string(i)).AddComponent<engine::Button>());
        screens->languageButtons.emplace_back(buttons.back());
    }
    auto& select = engine::GameObject::Create("Select").AddComponent<engine::UiText>();
    screens->selectText.Reset(&select);

    gm->SelectLanguage(static_cast<int>(LANGUAGE_TYPE::RUSSIAN));
    EXPECT_EQ(engine::Prefs::GetInt("UserLanguage"), 2);
    // RUSSIAN has the value 2, so button 2 alone is locked and the other thirteen stay usable.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(buttons[static_cast<size_t>(i)]->Interactable(), i != 2) << i;
    EXPECT_FLOAT_EQ(select.FontSize(), 45);
    gm->SelectLanguage(14);
    EXPECT_EQ(engine::Prefs::GetInt("UserLanguage"), 2) << "NONE is never stored";

    // Opened while the first store still exists, so the choice must already be in the file and not
    // wait for that store's destruction.
    engine::KeyValueStore restarted(dir / "settings.json");
    engine::Prefs::Install(&restarted);
    EXPECT_EQ(InitializeLanguage(), LANGUAGE_TYPE::RUSSIAN);
    // Both stores are locals, so the earlier one has to be put back before they go out of scope.
    engine::Prefs::Install(previous);
}

}  // namespace
}  // namespace moonhop::testing
