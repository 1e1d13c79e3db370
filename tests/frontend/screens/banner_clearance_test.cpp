// The bottom banner ad against every screen's controls, on the real game scene with the
// desktop ads kit: on a phone's and a tablet's density, no control a player can tap lies
// under the banner, and a tap at the centre of each bottom control reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frontend/screens/screen_builders.h"
#include "frontend/ui_shell/ui_manager.h"
#include "platform/desktop/desktop_ads_kit.h"
#include "platform/fake/fake_game_service.h"
#include "playfield/moon/moon.h"
#include "services/device/cross_platform_manager.h"
#include "support/game_scene_fixture.h"
#include "vocabulary/enum_names.h"

namespace moonhop::testing {
namespace {

struct Shape {
    const char* name;
    Vec2 pixels;
    float dpi;
};

class BannerClearance : public GameSceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    BannerClearance() : GameSceneTest(GetParam().pixels) { screenDpi = GetParam().dpi; }

    void SetUp() override {
        GameSceneTest::SetUp();
        for (int i = 0; i < 120 && !ads.IsBannerShown(); ++i) Frames(1);
        ASSERT_TRUE(ads.IsBannerShown());
        Frames(30);  // the layout follows the banner
    }

    static bool Blocked() {
        auto* glue = CrossPlatformManager::Instance();
        return glue && glue->blockingPanel && glue->blockingPanel->ActiveSelf();
    }

    /// The top of the banner, in screen pixels from the top.
    float BannerTop() const { return screenPixels.y - ads.BannerHeightPixels(); }

    /// Screen rectangle (left, top, right, bottom; y down) of a control.
    struct Edges {
        float top, bottom;
    };
    static Edges ScreenEdges(engine::GameObject& control) {
        auto* canvas = control.GetComponentInParent<engine::Canvas>();
        Vec2 corners[4];
        control.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        float a = canvas->WorldToScreen(corners[0]).y, b = canvas->WorldToScreen(corners[2]).y;
        return {std::min(a, b), std::max(a, b)};
    }

    /// Every control a player can tap now: those of an overlay message while one is up (it
    /// covers the rest), else those of every canvas.
    std::vector<engine::Button*> TappableControls() const {
        engine::GameObject* overlay = nullptr;
        for (const auto& panel : screens->UICanvas_screenOverlayMessages) {
            if (panel && panel->ActiveInHierarchy()) overlay = screens->UICanvas_screenOverlay.Get();
        }
        auto under = [](engine::GameObject* object, engine::GameObject* root) {
            for (; object; object = object->Parent()) {
                if (object == root) return true;
            }
            return false;
        };
        // The achievements screen covers everything under it.
        engine::GameObject* modal = engine::FindObject(ACHIEVEMENTS_SCREEN);
        std::vector<engine::Button*> found;
        for (auto* canvas : engine::Canvas::Sorted()) {
            if (!canvas->Object().ActiveInHierarchy()) continue;
            std::vector<engine::Button*> buttons;
            canvas->Object().GetComponentsInChildren(buttons, false);
            for (auto* button : buttons) {
                if (!button->Object().ActiveInHierarchy() || !button->IsActiveAndEnabled()) continue;
                if (overlay && !under(&button->Object(), overlay)) continue;
                if (modal && !under(&button->Object(), modal)) continue;
                found.push_back(button);
            }
        }
        return found;
    }

    /// No tappable control meets the banner, and the lowest one answers a tap at its centre.
    void ExpectEveryControlAboveTheBanner(const std::string& screen) {
        Frames(3);
        engine::Button* lowest = nullptr;
        float lowestBottom = 0;
        for (auto* button : TappableControls()) {
            const Edges edges = ScreenEdges(button->Object());
            if (edges.top >= screenPixels.y) continue;                       // parked off the screen
            if (edges.bottom - edges.top > screenPixels.y * 0.5f) continue;  // a tap-anywhere area
            if (edges.bottom > lowestBottom) {
                lowestBottom = edges.bottom;
                lowest = button;
            }
            EXPECT_LE(edges.bottom, BannerTop() + 0.5f) << screen << ": " << button->Object().Name() << " reaches "
                                                        << edges.bottom << ", the banner starts at " << BannerTop();
        }
        ASSERT_NE(lowest, nullptr) << screen;
        if (lowestBottom < screenPixels.y / 2) return;  // nothing at the bottom (the climb's heads-up display)
        int clicks = 0;
        auto id = lowest->AddListener([&clicks] { ++clicks; });
        const std::string name = lowest->Object().Name();
        Tap(lowest->Object());
        if (engine::Engine::Current().Resolve(lowest->Object().Id())) lowest->RemoveListener(id);
        EXPECT_EQ(clicks, 1) << screen << ": a tap at the centre of " << name;
        // The shop's watch-ad control plays an ad once one has loaded; it is closed at once.
        for (int i = 0; i < 300 && (ads.IsShowing() || Blocked()); ++i) {
            if (ads.IsShowing()) ads.OnCloseRequested();
            Frames(1);
        }
        WaitForFader();
        Frames(2);
    }

    /// A climb's first jump, from the start, with no tutorial holding the game.
    void LaunchTheFrog() {
        gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
        Frames(2);
        gm->FrogFirstFire();
        gm->State().ReleaseTutorialPause();
    }

    void BackToTheLobby() {
        gm->HideScreenMessage();
        if (auto* screen = engine::FindObject(ACHIEVEMENTS_SCREEN)) engine::Destroy(screen);
        gm->SetStateByIdx(static_cast<int>(PlayerState::DEFAULT));
        Frames(3);
    }

    static DesktopAdsSettings ShortAds() {
        DesktopAdsSettings settings;
        settings.adLength = 0.1;
        return settings;
    }
    DesktopAdsKit ads{ShortAds()};
    FakeGameService games;  // the achievements screen lists its records
    AdsKit* previousAds = AdsKit::Install(&ads);
};

TEST_P(BannerClearance, NoControlOfAnyScreenLiesUnderTheBanner) {
    ASSERT_TRUE(WaitForPools());
    ExpectEveryControlAboveTheBanner("lobby");
    BackToTheLobby();
    for (UIState screen : {UIState::OPTION, UIState::LANGUAGE, UIState::CREDIT, UIState::SKIN}) {
        gm->ShowUI(screen);
        ExpectEveryControlAboveTheBanner(std::string(ToString(screen)));
        BackToTheLobby();
    }
    gm->ShowUI(UIState::SKIN);
    gm->ShowUI(UIState::BUYCOINS);
    ExpectEveryControlAboveTheBanner("coin offer");
    BackToTheLobby();
    ASSERT_NE(UIManager::OverlayCanvas(), nullptr);
    ASSERT_NE(GameService::Current(), nullptr);
    ShowAchievementsScreen();
    ASSERT_NE(engine::FindObject(ACHIEVEMENTS_SCREEN), nullptr);
    ExpectEveryControlAboveTheBanner("achievements");
    BackToTheLobby();

    gm->Progress().SetCurrStage(12);  // past the first-jump tutorial, which holds the UI's input
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    ASSERT_TRUE(WaitForFader());
    Frames(2);
    ExpectEveryControlAboveTheBanner("in play");
    LaunchTheFrog();
    gm->SetState(PlayerState::STAGECLEAR);
    Frames(90);
    // The moon shows the texts and controls once it has swallowed the frog; the frog is held
    // on the start here, so the test plays that step of the moon's ending.
    dynamic_cast<Moon*>(gm->moon)->CompleteEndingScene();
    Frames(90);
    ExpectEveryControlAboveTheBanner("stage clear");

    LaunchTheFrog();
    gm->SetState(PlayerState::GAMEOVER);
    for (int i = 0; i < 400 && !(screens->continueButton->Enabled() && Root(UIState::GAMEOVER).ActiveSelf()); ++i)
        Frames(1);
    Frames(60);  // the prompt has faded in
    ExpectEveryControlAboveTheBanner("game over");
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerClearance,
                         ::testing::Values(Shape{"phone", {1080, 1920}, 420}, Shape{"tall_phone", {1080, 2400}, 420},
                                           Shape{"tablet", {1536, 2048}, 264}),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace moonhop::testing
