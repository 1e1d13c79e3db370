// Where the lobby's controls and words land on the real game scene, phone and tablet, with the
// banner laid out: every control inside the screen and none over another, the mission's bubble
// in the clear, the tile's own words and count; and in Arabic the layouts where reading order
// matters mirror while the rest stays.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/storage/key_value_store.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clear_placement.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "frontend/screens/screen_builders.h"
#include "frontend/ui_shell/ui_manager.h"
#include "game/game_manager/game_manager.h"
#include "platform/desktop/local_achievement_table.h"
#include "platform/fake/fake_game_service.h"
#include "progression/daily_missions/daily_mission_manager.h"
#include "services/device/cross_platform_manager.h"
#include "support/game_scene_fixture.h"
#include "support/rect_checks.h"

namespace {

using engine::Rect;
using engine::Vec2;
using moonhop::DailyMission;
using moonhop::DailyMissionManager;
using moonhop::FakeGameService;
using moonhop::UIState;

using moonhop::testing::Inside;

class LobbyLayout : public moonhop::testing::GameSceneTest, public ::testing::WithParamInterface<Vec2> {
protected:
    LobbyLayout() : GameSceneTest(GetParam()) {}

    /// A jump mission five jumps in, the menu shown afresh and the banner's room laid out.
    void ShowLobbyWithMission() {
        engine::Prefs::SetInt(DailyMissionManager::DAILY_MISSION_TYPE, static_cast<int>(DailyMission::JUMP));
        engine::Prefs::SetInt(DailyMissionManager::DAILY_MISSION_PROGRESS_VALUE, 5);
        engine::Prefs::SetInt(DailyMissionManager::DAILY_MISSION_DAYCHECK, DailyMissionManager::TodayUtc());
        gm->ShowUI(UIState::OPTION);
        Frames(2);
        gm->ShowUI(UIState::MAINMENU);
        // The room the desktop banner takes at these shapes and densities (420 and 264 dpi).
        const float bannerMargin = GetParam().x < 1200 ? 131.25f : 58.0f;
        moonhop::CrossPlatformManager::Instance()->ModifyBottomUIsPosition(true, bannerMargin);
        Frames(90);  // the tile's fade-in and the menu's intro are over
    }
    Rect Screen() const { return engine::WorldRect(*uiCanvas->Object().GetComponent<engine::RectTransform>()); }
    engine::GameObject& Tile() { return Control(UIState::MAINMENU, "DailyMissionButton"); }
};

TEST_P(LobbyLayout, EveryControlIsOnTheScreenAndNoneCoversAnother) {
    ShowLobbyWithMission();
    const std::vector<Rect> controls = engine::ControlRects(Root(UIState::MAINMENU), {});
    ASSERT_GE(controls.size(), 4u) << "play, options, skins and the mission tile";
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(Inside(controls[i], Screen())) << "control " << i;
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(engine::Overlaps(controls[i], controls[j])) << "controls " << i << " and " << j;
    }
}

TEST_P(LobbyLayout, TheMissionTileNamesItsGoalCountsAndShowsItsBubbleInTheClear) {
    for (int language : {0, 7, 10, 4}) {  // English, German, Arabic, Japanese
        gm->SelectLanguage(language);
        ShowLobbyWithMission();
        auto& loc = engine::Localization::Instance();
        const std::string target = std::to_string(DailyMissionManager::TargetOf(DailyMission::JUMP));
        auto* name = Tile().FindDescendant("DailyMission_tile_JUMP");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->GetComponent<engine::UiText>()->Text(), loc.Translate("DailyMission_tile_JUMP"));
        EXPECT_NE(name->GetComponent<engine::UiText>()->Text(), loc.Translate("CLEAR"));
        EXPECT_EQ(Tile().FindDescendant("Count")->GetComponent<engine::UiText>()->Text(), "5/" + target);

        Tap(Tile());
        Frames(35);  // slid into place
        engine::GameObject* bubble = Tile().FindDescendant("DescBubble");
        ASSERT_TRUE(bubble && bubble->ActiveInHierarchy()) << language;
        const Rect at = engine::WorldRect(*bubble->GetComponent<engine::RectTransform>());
        EXPECT_TRUE(Inside(at, Screen())) << language << ": the bubble runs off the screen";
        engine::GameObject* tile[] = {&Tile()};
        for (const Rect& control : engine::ControlRects(Root(UIState::MAINMENU), tile))
            EXPECT_FALSE(engine::Overlaps(at, control)) << language << ": the bubble covers a control";
        Frames(120);  // gone again
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, LobbyLayout, ::testing::Values(Vec2{1080, 1920}, Vec2{1536, 2048}),
                         [](const auto& shape) { return shape.param.x < 1200 ? "Phone" : "Tablet"; });

class ArabicLayout : public moonhop::testing::GameSceneTest {
protected:
    ArabicLayout() : GameSceneTest({1080, 1920}, static_cast<int>(moonhop::LANGUAGE_TYPE::ARABIC)) {}
    float CentreX(engine::GameObject& o) { return o.GetComponent<engine::RectTransform>()->WorldCenter().x; }
};

TEST_F(ArabicLayout, ReadingOrderMirrorsTheDaysTheAnswersAndTheRowsButNotTheRest) {
    engine::GameObject& overlayCanvas = moonhop::UIManager::OverlayCanvas()->Object();
    overlayCanvas.SetActive(true);
    moonhop::UIManager::ShowDailyReward();  // offline it closes itself within frames: looked at at once
    engine::GameObject* popup = overlayCanvas.FindDescendant("DailyReward");
    ASSERT_NE(popup, nullptr);
    auto cell = [popup](int day) { return popup->FindDescendant("Day" + std::to_string(day)); };
    EXPECT_GT(CentreX(*cell(1)), CentreX(*cell(2))) << "day 1 stands on the right, where reading starts";
    EXPECT_GT(CentreX(*cell(2)), CentreX(*cell(3)));
    engine::GameObject* wide = cell(7);
    EXPECT_GT(CentreX(*wide->FindDescendant("Icon")), CentreX(*wide)) << "the icon leads the text";
    engine::Destroy(popup);

    gm->ShowScreenMessage(2);  // the quit prompt
    Frames(2);
    auto& overlay = *gm->UICanvas_screenOverlay.Get();
    EXPECT_GT(CentreX(*overlay.FindDescendant("QuitButton")), CentreX(*overlay.FindDescendant("StayButton")));
    gm->HideScreenMessage();

    // The stage card, the play button and the pause button keep their places: only reading
    // order mirrors.
    const float play = CentreX(Control(UIState::MAINMENU, "PlayButton"));
    gm->SelectLanguage(0);
    Frames(2);
    EXPECT_FLOAT_EQ(CentreX(Control(UIState::MAINMENU, "PlayButton")), play);
    gm->ShowScreenMessage(2);
    Frames(2);
    EXPECT_LT(CentreX(*overlay.FindDescendant("QuitButton")), CentreX(*overlay.FindDescendant("StayButton")));
}

}  // namespace

namespace {

// A long description wraps onto a second line at the screen's body size rather than shrinking
// below it, in every language; each of the service-granted four says what earns it.
class AchievementWords : public moonhop::testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        service.signedIn = true;
        service.table = moonhop::LocalAchievementTable();
    }
    FakeGameService service;
};

TEST_F(AchievementWords, DescriptionsWrapAtTheBodySizeAndNoTwoSayTheSame) {
    std::set<std::string> descriptions;
    for (const auto& achievement : service.table)
        descriptions.insert(achievement.descriptionTerm + "/" + achievement.descriptionValue);
    EXPECT_EQ(descriptions.size(), service.table.size()) << "every achievement says what earns it";

    float bodySize = 0;
    for (int language = 0; language < static_cast<int>(moonhop::LANGUAGE_TYPE::NONE); ++language) {
        gm->SelectLanguage(language);
        moonhop::ShowAchievementsScreen();
        engine::GameObject* screen = engine::FindObject(moonhop::ACHIEVEMENTS_SCREEN);
        ASSERT_NE(screen, nullptr);
        const int pages = static_cast<int>((service.table.size() + 5) / 6);
        for (int page = 0; page < pages; ++page) {
            Frames(1);
            std::vector<engine::UiText*> texts;
            screen->GetComponentsInChildren(texts);
            for (engine::UiText* text : texts) {
                if (text->Object().Name() != "Description") continue;
                if (bodySize == 0) bodySize = text->FontSize();
                EXPECT_FLOAT_EQ(text->FontSize(), bodySize) << language << ": " << text->Text();
                const Vec2 need = text->PreferredSize(), box = text->Rect().Size();
                EXPECT_LE(need.y, box.y + 0.5f) << language << ": " << text->Text();
                EXPECT_LE(need.x, box.x + 0.5f) << language << ": " << text->Text();
            }
            Tap(*screen->FindDescendant("NextPage"));
        }
        engine::Destroy(screen);
        Frames(1);
    }
}

}  // namespace

namespace {

// Before the progress is in, the lobby shows no counts that are not the player's: the
// counters, the stage card and the bottom row wait hidden and appear with the real values.
class LobbyBeforeTheLoad : public moonhop::testing::GameSceneTest {
protected:
    LobbyBeforeTheLoad() { startOnline = true; }
    FakeGameService service;  // its sign-in, and with it the load, waits for the test
    float Shown(const char* name) { return engine::CanvasGroup::EffectAt(Control(UIState::MAINMENU, name)).alpha; }
};

TEST_F(LobbyBeforeTheLoad, CountsAppearWithTheProgress) {
    Frames(30);
    ASSERT_FALSE(gm->HasLoadedProgress());
    for (const char* hidden : {"CoinCounter", "JewelCounter", "StageCard", "SkinsButton", "OptionsButton"})
        EXPECT_FLOAT_EQ(Shown(hidden), 0) << hidden;
    EXPECT_FLOAT_EQ(Shown("PlayButton"), 1);
    service.FinishSignIn(moonhop::SignInOutcome::Failed);
    Frames(30);
    ASSERT_TRUE(gm->HasLoadedProgress());
    for (const char* shown : {"CoinCounter", "JewelCounter", "StageCard", "SkinsButton", "OptionsButton"})
        EXPECT_FLOAT_EQ(Shown(shown), 1) << shown;
}

}  // namespace
