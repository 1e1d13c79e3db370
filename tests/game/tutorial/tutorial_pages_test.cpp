// Tutorial pages, the manager's action routing and the UI spotlight, on a bare headless engine.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "frontend/tutorial/tutorial_manager.h"
#include "frontend/tutorial/tutorial_page.h"
#include "frontend/tutorial/tutorial_ui_mask.h"

namespace moonhop::testing {
namespace {

// Gives each test its own engine and a manager without pages. The engine is a member, so it exists
// before SetUp creates the first object.
class TutorialPages : public ::testing::Test {
protected:
    void SetUp() override {
        manager = &engine::GameObject::Create("TutorialManager").AddComponent<TutorialManager>();
        engine::Time::SetTimeScale(1);
    }
    // The time scale is global and outlives the engine; a test that ends with the game stopped
    // would otherwise freeze the next one.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Builds an inactive page and makes it known to the manager. The rebuild has to follow the new
    // entry, since pages are shown by name. Each page writes its name to the log when it ends.
    TutorialPage& AddPage(const std::string& name) {
        auto& object = engine::GameObject::Create(name);
        auto& page = object.AddComponent<TutorialPage>();
        page.Name = name;
        page.OnEndEvent.push_back([this, name] { ended += name + ";"; });
        object.SetActive(false);
        manager->_tutorialPageEntries.push_back({name, engine::Ref<TutorialPage>(&page)});
        manager->RebuildPages();
        return page;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }

    engine::Engine engine;
    TutorialManager* manager = nullptr;
    // Collects the names of ended pages in order, so one comparison shows which ended, how often
    // and in what sequence: "A;B;" is A once, then B once.
    std::string ended;
};

TEST_F(TutorialPages, APausingPageFreezesTheGameUntilItEnds) {
    auto& page = AddPage("Pause");
    page.PauseTime = true;
    manager->ShowTutorial("Pause");
    EXPECT_TRUE(page.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    // Unlike a cancel, hiding counts as an end: it calls the end handlers as well as restoring the
    // time scale.
    manager->HideTutorial("Pause");
    EXPECT_FALSE(page.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(ended, "Pause;");
}

TEST_F(TutorialPages, TimerAndActionEndThePageOnceWhicheverComesFirst) {
    auto& page = AddPage("Both");
    page.EnableTimer = true;
    page.TimerPeriod = 0.5f;
    page.EnableAction = true;
    page.AwaitingAction = "Done";

    // The action first: the timer dies with the hidden page.
    manager->ShowTutorial("Both");
    manager->BroadcastTutorialAction("Done");
    EXPECT_EQ(ended, "Both;");
    // A full second, twice the timer period, so a timer that survived the hidden page would have
    // logged a second end.
    Frames(60);
    EXPECT_EQ(ended, "Both;");

    // The timer first, on real time even with the game stopped: a later action does nothing.
    ended.clear();
    manager->ShowTutorial("Both");
    engine::Time::SetTimeScale(0);
    // The period of 0.5 s is 30 frames. The page must still be up after 29 and gone after 32,
    // which leaves a little room for rounding.
    Frames(29);
    EXPECT_TRUE(page.IsShowing());
    Frames(3);
    EXPECT_FALSE(page.IsShowing());
    manager->BroadcastTutorialAction("Done");
    EXPECT_EQ(ended, "Both;");
    // Ending by the timer must also withdraw the awaited action, or the manager would keep an
    // entry for a hidden page.
    EXPECT_TRUE(manager->TutorialsAwaitingAction.empty());
}

TEST_F(TutorialPages, ActionsReachOnlyThePagesAwaitingThemAndOnlyOnce) {
    auto& a = AddPage("A");
    auto& b = AddPage("B");
    a.EnableAction = b.EnableAction = true;
    a.AwaitingAction = "go";
    b.AwaitingAction = "other";
    manager->ShowTutorial("A");
    manager->ShowTutorial("B");
    manager->BroadcastTutorialAction("nobody");
    manager->BroadcastTutorialAction("Go");  // case matters
    EXPECT_TRUE(a.IsShowing());
    manager->BroadcastTutorialAction("go");
    // The first broadcast removes A's entry, so the repeat finds nobody and the log holds A once.
    manager->BroadcastTutorialAction("go");
    EXPECT_EQ(ended, "A;");
    EXPECT_TRUE(b.IsShowing());
    ASSERT_EQ(manager->TutorialsAwaitingAction.size(), 1u);
    // A page has one entry at a time: "other" is overwritten, the size stays 1, and B now answers
    // to "go".
    manager->AddAwaitingActionForTutorial(b, "go");  // replaces B's entry
    EXPECT_EQ(manager->TutorialsAwaitingAction.size(), 1u);
    manager->BroadcastTutorialAction("go");
    EXPECT_EQ(ended, "A;B;");
}

TEST_F(TutorialPages, ADisabledManagerShowsNothingAndUnknownNamesAreIgnored) {
    auto& page = AddPage("P");
    manager->ShowTutorial("missing");
    manager->ShowTutorial("P");
    manager->DisableTutorialManager();
    EXPECT_FALSE(page.IsShowing()) << "disabling cancels every page";
    EXPECT_FALSE(page.Object().ActiveSelf());
    EXPECT_EQ(ended, "") << "a cancel calls no end handlers";
    // While disabled, the manager ignores requests instead of saving them; the page needs a new
    // call after enabling.
    manager->ShowTutorial("P");
    EXPECT_FALSE(page.Object().ActiveSelf());
    manager->EnableTutorialManager();
    manager->ShowTutorial("P");
    manager->ShowTutorial("P");  // a second begin while up is ignored
    EXPECT_TRUE(page.IsShowing());
}

// Adds a camera, a canvas and a hand-wired mask to the page fixture, with a plain object as the
// target to point at.
class SpotlightMask : public TutorialPages {
protected:
    void SetUp() override {
        TutorialPages::SetUp();
        auto& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.SetTag("MainCamera");
        // Half the view height, so the camera sees 19.2 units from top to bottom.
        cameraObject.AddComponent<engine::Camera>().orthographicSize = 9.6f;
        auto& canvas = engine::ui::CreateCanvas("Canvas");
        auto& root = engine::ui::CreateElement("Mask", &canvas.Object());
        root.GetComponent<engine::RectTransform>()->StretchToParent();
        mask = &root.AddComponent<TutorialUIMask>();
        auto& group = root.AddComponent<engine::CanvasGroup>();
        // Starts invisible, which is the state in which a fade in is available.
        group.alpha = 0;
        auto& circle = engine::ui::CreateImage("Circle", &root, engine::Color::White(), {2000, 2000});
        mask->baseRectTransform.Reset(root.GetComponent<engine::RectTransform>());
        mask->circularMask.Reset(circle.Object().GetComponent<engine::RectTransform>());
        mask->canvasGroup.Reset(&group);
        mask->uiCam.Reset(&canvas);
        target = &engine::GameObject::Create("Target");
        Frames(1);
    }
    TutorialUIMask* mask = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(SpotlightMask, FadesInHalfASecondOnRealTimeAndIgnoresCallsMeanwhile) {
    engine::Time::SetTimeScale(0);
    target->transform().SetPosition({2, 3, 0});
    mask->FadeMask(target);
    EXPECT_FALSE(mask->IsFadeInAvailable());
    Frames(14);
    // At 60 frames a second the fade has 30 steps. The expected values put step 15 after 14 frames
    // and step 30 after 29, one ahead of the frames counted here.
    EXPECT_NEAR(mask->Opacity(), TutorialUIMask::MASKED_ALPHA * 0.5f, 0.01f);
    target->transform().SetPosition({-1, 1, 0});  // the circle follows while it fades
    mask->FadeMask(target);                       // ignored: a fade is running
    Frames(15);
    EXPECT_NEAR(mask->Opacity(), TutorialUIMask::MASKED_ALPHA, 1e-6);
    EXPECT_TRUE(mask->IsMasked());
    EXPECT_FALSE(mask->IsFadeInAvailable()) << "shown: not available until faded out or reset";
    // One unit is a hundred canvas units at the reference screen.
    engine::Vec2 at = mask->circularMask->AnchoredPosition();
    // The target's last position (-1, 1) becomes (-100, 100). A circle left at the first position
    // would be at (200, 300).
    EXPECT_NEAR(at.x, -100, 0.5f);
    EXPECT_NEAR(at.y, 100, 0.5f);

    // The same call fades out when the mask is fully shown, so the target plays no part in
    // choosing the direction.
    mask->FadeMask(target);  // now it fades out
    Frames(31);
    EXPECT_FLOAT_EQ(mask->Opacity(), 0.0f);
    EXPECT_TRUE(mask->IsFadeInAvailable());
}

TEST(SpotlightSprite, IsClearInTheMiddleSoftAtTheRimAndDarkOutside) {
    // On 64 pixels the clear radius is 0.125 x 64 = 8 and the feather is 8 more, so the pixel 12
    // from the middle lies halfway through it.
    auto sprite = TutorialUIMask::MakeSpotlightSprite(64, 0.125f, 0.125f);
    ASSERT_TRUE(sprite && sprite->texture);
    const engine::Texture& t = *sprite->texture;
    EXPECT_EQ(t.PixelAt(32, 32).a, 0.0f);
    float rim = t.PixelAt(32 + 12, 32).a;  // halfway through the feather
    // Wide limits on purpose: the rim must be partly transparent, but the exact curve is left
    // open.
    EXPECT_GT(rim, 0.2f);
    EXPECT_LT(rim, 0.8f);
    EXPECT_EQ(t.PixelAt(0, 0), engine::Color(0, 0, 0, 1));
}

TEST_F(SpotlightMask, ResetHidesAtOnceEvenMidFadeAndAMissingTargetIsIgnored) {
    mask->FadeMask(nullptr);
    EXPECT_TRUE(mask->IsFadeInAvailable());
    mask->FadeMask(target);
    Frames(5);
    mask->ResetMask();
    EXPECT_FLOAT_EQ(mask->Opacity(), 0.0f);
    EXPECT_TRUE(mask->IsFadeInAvailable());
    // Longer than the 30 frames of a whole fade, so a routine still running would have raised the
    // opacity by now.
    Frames(40);
    EXPECT_FLOAT_EQ(mask->Opacity(), 0.0f) << "the stopped fade does not come back";
}

}  // namespace
}  // namespace moonhop::testing
