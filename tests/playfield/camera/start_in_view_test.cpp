// What the player must see at the start, on the real game scene drawn for phone and tablet
// shapes: the whole moon in the lobby, the egg, the frog's place and the lily pad at READY,
// and the moon's centre on screen as the start of every bonus fly effect without a place.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/ui_shell/ui_manager.h"
#include "playfield/frog/frog.h"
#include "playfield/moon/moon.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

template <int W, int H>
class StartInView : public GameSceneTest {
protected:
    StartInView() : GameSceneTest({W, H}) {}

    /// The vertical span [bottom, top] the main camera shows, in world units.
    static void ViewSpan(float& bottom, float& top) {
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const float y = camera->transform().Position().y;
        bottom = y - camera->orthographicSize;
        top = y + camera->orthographicSize;
    }
    /// Whether a sprite's whole height lies in the view.
    static void ExpectWholeInView(engine::GameObject& object, const char* what) {
        auto* art = object.GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(art, nullptr) << what;
        const float y = art->transform().Position().y;
        const float half = art->WorldSize().y * 0.5f;
        float bottom = 0, top = 0;
        ViewSpan(bottom, top);
        EXPECT_GE(y - half, bottom) << what << " reaches below the view";
        EXPECT_LE(y + half, top) << what << " reaches above the view";
    }
    Moon& TheMoon() { return *dynamic_cast<Moon*>(gm->moon); }
    static engine::GameObject& StartingPoint() {
        engine::GameObject* pad = engine::FindObject("StartingPoint");
        EXPECT_NE(pad, nullptr);
        return *pad;
    }

    void LobbyShowsTheWholeMoonAndThePad() {
        ExpectWholeInView(*TheMoon().Object().Find("body"), "the lobby's moon");
        ExpectWholeInView(StartingPoint(), "the lily pad");
    }
    void ReadyShowsTheEggAndTheFrogsPlace() {
        gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
        Frames(10);
        engine::GameObject* egg = TheMoon().Object().Find("egg");
        ASSERT_NE(egg, nullptr);
        ASSERT_TRUE(egg->ActiveInHierarchy());
        ExpectWholeInView(*egg, "the egg");
        ExpectWholeInView(StartingPoint(), "the lily pad");
        ExpectWholeInView(*TheMoon().Object().Find("body"), "the moon");
        float bottom = 0, top = 0;
        ViewSpan(bottom, top);
        EXPECT_GT(Frog::INIT_POS.y, bottom + 1) << "the frog hatches in view";
        EXPECT_NEAR(egg->transform().Position().y, Frog::INIT_POS.y, 1.0f) << "the egg sits on the frog's start";
    }
    void BonusStartsAtTheMoonsCentreOnScreen() {
        const engine::Vec3 expected = engine::Camera::Main()->WorldToScreenPoint(TheMoon().transform().Position());
        const engine::Vec3 start = UIManager::InitPosMoon();
        EXPECT_NEAR(start.x, expected.x, 0.5f);
        EXPECT_NEAR(start.y, expected.y, 0.5f);
        EXPECT_NEAR(start.x, W * 0.5f, 1) << "the moon stands in the middle";
        EXPECT_GT(start.y, 0) << "on screen, not at its corner";
        EXPECT_LT(start.y, H * 0.5f) << "in the upper half";
    }
};

using PhoneStart = StartInView<1080, 1920>;
using TabletStart = StartInView<1536, 2048>;

TEST_F(PhoneStart, TheLobbyAndTheStageStartAreInView) {
    LobbyShowsTheWholeMoonAndThePad();
    BonusStartsAtTheMoonsCentreOnScreen();
    ReadyShowsTheEggAndTheFrogsPlace();
}

TEST_F(TabletStart, TheLobbyAndTheStageStartAreInView) {
    LobbyShowsTheWholeMoonAndThePad();
    BonusStartsAtTheMoonsCentreOnScreen();
    ReadyShowsTheEggAndTheFrogsPlace();
}

}  // namespace
}  // namespace moonhop::testing
