#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/device_screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "frontend/ui_shell/built_in_resources.h"
#include "frontend/ui_shell/ui_banner_panel.h"
#include "frontend/ui_shell/ui_loading_circle.h"
#include "frontend/ui_shell/ui_manager.h"

namespace {

using engine::Vec3;
using moonhop::UIManager;

// Counts the popups that build: each template copy marks itself with its name.
struct PopupTemplates {
    PopupTemplates() {
        for (const char* name : {UIManager::DAILY_REWARD, UIManager::ROULETTE}) {
            moonhop::BuiltInResources::Register(
                {name, [](engine::GameObject& root) { root.AddComponent<engine::RectTransform>().StretchToParent(); }});
        }
    }
    ~PopupTemplates() {
        moonhop::BuiltInResources::Unregister(UIManager::DAILY_REWARD);
        moonhop::BuiltInResources::Unregister(UIManager::ROULETTE);
    }
};

// A game scene in small: the overlay canvas with a panel on it, the moon's marker, the main
// camera (100 pixels a unit, centred on the screen) and the manager.
class UiShell : public ::testing::Test {
protected:
    void SetUp() override {
        overlay = &engine::ui::CreateCanvas(UIManager::OVERLAY_CANVAS).Object();
        engine::ui::CreateElement("Panel", overlay);
        moon = &engine::GameObject::Create("MoonCentre");
        moon->SetTag(UIManager::MOON_POS);
        moon->transform().SetPosition({2, 5, 0});
        camera = &engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        auto& cam = camera->AddComponent<engine::Camera>();
        cam.orthographicSize = 9.6f;
        cam.SetScreenOverride({1080, 1920});
        engine::GameObject::Create("UIManager").AddComponent<UIManager>();
        engine.Frame(1.0 / 60);
    }
    engine::Engine engine;
    PopupTemplates templates;
    engine::GameObject* overlay = nullptr;
    engine::GameObject* moon = nullptr;
    engine::GameObject* camera = nullptr;
};

TEST_F(UiShell, PopupsOpenAsTheOverlayCanvasFirstChild) {
    overlay->SetActive(false);
    UIManager::ShowDailyReward();
    // Closing an overlay message switches the canvas off; a popup opened later is still seen.
    EXPECT_TRUE(overlay->ActiveSelf());
    ASSERT_EQ(overlay->ChildCount(), 2);
    EXPECT_EQ(overlay->Child(0)->Name(), "DailyReward");
    EXPECT_TRUE(overlay->Child(0)->ActiveInHierarchy());

    overlay->SetActive(false);
    UIManager::ShowRoulette();
    EXPECT_TRUE(overlay->ActiveSelf());  // the roulette shows the canvas first
    ASSERT_EQ(overlay->ChildCount(), 3);
    EXPECT_EQ(overlay->Child(0)->Name(), "Roulette");
    EXPECT_TRUE(overlay->Child(0)->ActiveInHierarchy());
    EXPECT_EQ(overlay->Child(2)->Name(), "Panel");
}

TEST_F(UiShell, AMissingTemplateIsReportedAndOpensNothing) {
    moonhop::BuiltInResources::Unregister(UIManager::ROULETTE);
    UIManager::ShowRoulette();
    EXPECT_EQ(overlay->ChildCount(), 1);
}

TEST_F(UiShell, BonusRewardStartsAtTheMoonPointMeasuredAtStart) {
    std::vector<Vec3> starts;
    std::vector<int> counts;
    auto id = UIManager::SubscribeGrantBonusReward([&](Vec3 p, bool isJewel, int count) {
        starts.push_back(p);
        counts.push_back(isJewel ? -count : count);
    });
    // The camera and the moon move after start; the measured point stays.
    camera->transform().SetPosition({3, 0, -10});
    moon->transform().SetPosition({-4, 1, 0});
    engine.Frame(1.0 / 60);
    UIManager::PlayBonusRewardEffect(std::nullopt, true, 3);
    UIManager::PlayBonusRewardEffect(Vec3{10, 20, 0}, false, 7);
    UIManager::UnsubscribeGrantBonusReward(id);
    UIManager::PlayBonusRewardEffect(std::nullopt, true, 1);  // nobody listens: nothing happens
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0].x, 740, 0.01f);
    EXPECT_NEAR(starts[0].y, 460, 0.01f);
    EXPECT_EQ(starts[1], (Vec3{10, 20, 0}));
    EXPECT_EQ(counts, (std::vector<int>{-3, 7}));
}

TEST_F(UiShell, RandomSkinRequestsReachTheirListener) {
    std::vector<bool> grants;
    auto id = UIManager::SubscribeGrantRandomSkin([&](bool special) { grants.push_back(special); });
    UIManager::GrantRandomSkin(true);
    UIManager::GrantRandomSkin(false);
    UIManager::UnsubscribeGrantRandomSkin(id);
    UIManager::GrantRandomSkin(true);
    EXPECT_EQ(grants, (std::vector<bool>{true, false}));
}

// The spinner: a canvas group on the circle, the turning graphic its first child.
class LoadingCircle : public UiShell {
protected:
    void SetUp() override {
        UiShell::SetUp();
        auto& object = engine::ui::CreateElement("LoadingCircle", overlay);
        object.AddComponent<engine::CanvasGroup>();
        spinner = &engine::ui::CreateElement("Progress", &object);
        circle = &object.AddComponent<moonhop::UILoadingCircle>();
        group = object.GetComponent<engine::CanvasGroup>();
        engine.Frame(1.0 / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    moonhop::UILoadingCircle* circle = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* spinner = nullptr;
};

TEST_F(LoadingCircle, StartsHiddenAndADoubleToggleStartsOneFade) {
    EXPECT_FALSE(circle->Object().ActiveSelf());
    EXPECT_EQ(group->alpha, 0);
    UIManager::ToggleLoadingCircle(false);  // already hidden: nothing
    EXPECT_FALSE(circle->Object().ActiveSelf());

    UIManager::ToggleLoadingCircle(true);
    Frames(15);  // a quarter second into the half-second fade
    float quarter = group->alpha;
    UIManager::ToggleLoadingCircle(true);  // a second request does not restart the fade
    Frames(1);
    EXPECT_GT(group->alpha, quarter);
    EXPECT_GT(quarter, 0.5f);  // ease-out-sine is past half way at half the time
    EXPECT_LT(quarter, 0.9f);
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(LoadingCircle, HidingFadesOutThenDeactivates) {
    UIManager::ToggleLoadingCircle(true);
    Frames(40);
    UIManager::ToggleLoadingCircle(false);
    Frames(10);
    EXPECT_TRUE(circle->Object().ActiveSelf());
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    UIManager::ToggleLoadingCircle(false);  // already on its way out
    Frames(30);
    EXPECT_FALSE(circle->Object().ActiveSelf());
    EXPECT_EQ(group->alpha, 0);

    // Asked to show again in the middle of a fade-out, it turns back instead of vanishing.
    UIManager::ToggleLoadingCircle(true);
    Frames(40);
    UIManager::ToggleLoadingCircle(false);
    Frames(10);
    float turning = group->alpha;
    UIManager::ToggleLoadingCircle(true);
    Frames(1);
    EXPECT_GT(group->alpha, turning);
    Frames(60);
    EXPECT_TRUE(circle->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(LoadingCircle, SpinsClockwiseOnRealTimeWhilePaused) {
    UIManager::ToggleLoadingCircle(true);
    engine::Time::SetTimeScale(0);
    float before = spinner->transform().LocalRotation();
    Frames(30);  // half a real second
    float turned = engine::mathf::WrapAngle(spinner->transform().LocalRotation() - before);
    EXPECT_NEAR(turned, -100, 1);
    EXPECT_EQ(group->alpha, 0);  // the fade runs on game time, which stands still
}

TEST(UiBannerPanel, StandsAtTheFootCoveringTheBannerAndTheUnsafeInset) {
    engine::Engine engine;
    engine::ScreenMetrics screen;
    screen.pixels = {1080, 2400};
    screen.dpi = 480;
    screen.safeArea.bottom = 30;
    engine::DeviceScreen::Set(screen);
    auto& canvas = engine::ui::CreateCanvas("Canvas");
    canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas.constantScale = 1.5f;
    auto& panelObject = engine::ui::CreateElement("Banner", &canvas.Object());
    panelObject.SetActive(false);
    auto& rect = *panelObject.GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({-10, 40});
    rect.SetAnchoredPosition({5, 0});
    panelObject.AddComponent<moonhop::UIBannerPanel>();
    panelObject.SetActive(true);  // sized each time it is shown
    // No kit banner yet: the standard 50 dp (150 pixels at 480 dpi) plus the 30-pixel inset,
    // in canvas units of 1.5 pixels.
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 120);
    EXPECT_FLOAT_EQ(rect.OffsetMin().y, 0);    // at the foot
    EXPECT_FLOAT_EQ(rect.OffsetMin().x, 10);   // left offset kept
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, -10);  // width kept
    engine::DeviceScreen::Reset();
}

}  // namespace
