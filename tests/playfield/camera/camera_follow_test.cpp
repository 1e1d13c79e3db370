#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider2d.h"
#include "playfield/camera/camera_rig_fixture.h"
#include "playfield/pieces/wall.h"
#include "services/device/cross_platform_manager.h"

namespace moonhop {
namespace {

using testing::CameraRigScene;

TEST(CameraScreenFit, ShapesOfScreen) {
    struct Case {
        engine::Vec2 screen;
        bool horizontal, tablet;
        float width, ortho;
    };
    // Expected values follow from the reference half width, 9.6 * 1080 / 1920 = 5.4. At 1080x2160
    // the half width is 4.8, leaving a sideways shift of 0.6; at 1080x2340 it is about 4.4308,
    // leaving 0.9692. Tablets enlarge the view instead: 5.4 / 0.75 = 7.2 and 5.4 / 0.625 = 8.64. A
    // zero means that value needs no adjustment.
    const Case cases[] = {
        {{1080, 1920}, false, false, 0.0f, 0.0f}, {{720, 1280}, false, false, 0.0f, 0.0f},
        {{1080, 2160}, true, false, 0.6f, 0.0f},  {{1080, 2340}, true, false, 0.9692f, 0.0f},
        {{1536, 2048}, false, true, 0.0f, 7.2f},  {{1200, 1920}, false, true, 0.0f, 8.64f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        ScreenFit fit = FitScreen(c.screen);
        EXPECT_EQ(fit.isHorizontalMove, c.horizontal);
        EXPECT_EQ(fit.isTablet, c.tablet);
        EXPECT_NEAR(fit.followOffset_Width, c.width, 1e-3f);
        EXPECT_NEAR(fit.orthographicSize, c.ortho, 1e-4f);
    }
}

TEST_F(CameraRigScene, ReferenceScreenChangesNothing) {
    BuildRig({1080, 1920});
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
    EXPECT_FLOAT_EQ(rig.follow->FollowOffsetHeight(), 4.0f);
    EXPECT_FALSE(rig.follow->IsHorizontalMove());
    // The dead line hangs 1.65 below the view's lower edge, so it follows the fitted size: -11.25
    // here and -8.85 on the tablet below.
    EXPECT_FLOAT_EQ(rig.deadLine->transform().LocalPosition().y, -(9.6f + 1.65f));
    Play();
    MoveTarget(-3, 2);
    Frames(60);
    // The target stands at x = -3, yet without horizontal movement x stays 0, while y aims at 2 +
    // 4.
    EXPECT_FLOAT_EQ(CameraPos().x, 0.0f);
    EXPECT_NEAR(CameraPos().y, 6.0f, 0.1f);
}

TEST_F(CameraRigScene, TallScreenShiftsTowardsTheFrogsHalfAndHoldsAtTheCentreLine) {
    BuildRig({1080, 2160});
    Play();
    MoveTarget(-2, 0);
    Frames(120);
    EXPECT_NEAR(CameraPos().x, -0.6f, 1e-3f);
    MoveTarget(2, 0);
    Frames(120);
    EXPECT_NEAR(CameraPos().x, 0.6f, 1e-3f);
    MoveTarget(0, 0);
    Frames(120);
    // A frog exactly on the centre line belongs to neither half, so the camera keeps its last side
    // rather than swinging to the middle.
    EXPECT_NEAR(CameraPos().x, 0.6f, 1e-3f);
}

TEST_F(CameraRigScene, TabletWidensTheViewAimsLowerAndMovesDeadLineAndWalls) {
    // Created before the rig so that the device manager is already present when the screen is
    // fitted.
    auto& device = engine::GameObject::Create("CrossPlatformManager").AddComponent<CrossPlatformManager>();
    BuildRig({1536, 2048});
    EXPECT_TRUE(device.bIsTablet);
    EXPECT_NEAR(camera->orthographicSize, 7.2f, 1e-5f);
    // Twice 7.2 times the 0.75 aspect gives 10.8, the same width the reference screen shows.
    EXPECT_NEAR(camera->ViewRect().width, 10.8f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.follow->FollowOffsetHeight(), 1.0f);
    EXPECT_NEAR(rig.deadLine->transform().LocalPosition().y, -8.85f, 1e-5f);
    auto* wall = playField->GetComponentInChildren<Wall>(true);
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(wall->RightWall(), nullptr);
    // the wall's inner face on the screen's right edge
    EXPECT_NEAR(wall->RightWall()->Offset().x - wall->RightWall()->Size().x * 0.5f, 5.4f, 1e-4f);
    Play();
    MoveTarget(0, 10);
    Frames(120);
    EXPECT_NEAR(CameraPos().y, 11.0f, 0.05f);
}

TEST_F(CameraRigScene, FollowsOnlyUpwardsWithADampedLagAndOnlyInPlay) {
    BuildRig({1080, 1920});
    MoveTarget(0, 10);
    Frames(30);  // the main menu: no follow
    EXPECT_FLOAT_EQ(CameraPos().y, 0.0f);
    Play();
    Frames(2);
    EXPECT_GT(CameraPos().y, 0.0f);
    EXPECT_LT(CameraPos().y, 3.0f);  // eases in rather than jumping
    Frames(28);
    // The aim is 10 + 4 = 14, so 30 frames must bring the camera above 12.6.
    EXPECT_GT(CameraPos().y, 14.0f * 0.9f);  // mostly caught up within half a second
    Frames(60);
    float top = CameraPos().y;
    EXPECT_NEAR(top, 14.0f, 0.05f);
    for (int i = 0; i < 120; ++i) {  // the frog falls away below the view
        MoveTarget(0, 10.0f - 0.5f * static_cast<float>(i));
        Frames(1);
        // Comparing with the previous frame, not just the first height, catches even a one-frame
        // dip while the target sinks to -49.5.
        ASSERT_GE(CameraPos().y, top) << "frame " << i;
        top = CameraPos().y;
    }
    GameManagerProbe::SetPlayerState(*gm, PlayerState::STAGECLEAR);  // still followed after the goal
    MoveTarget(0, 30);
    Frames(60);
    EXPECT_GT(CameraPos().y, 30.0f);
}

TEST_F(CameraRigScene, InitializeReturnsToTheStartAndFollowsAgain) {
    BuildRig({1080, 1920});
    Play();
    MoveTarget(0, 20);
    Frames(60);
    rig.follow->Initialize();
    EXPECT_FLOAT_EQ(CameraPos().y, 0.0f);
    EXPECT_FLOAT_EQ(rig.follow->InitPos_Y(), 0.0f);
    // The new aim of 5 lies far below the earlier one of 24, so a remembered top would hold the
    // camera up.
    MoveTarget(0, 1);
    Frames(60);
    EXPECT_NEAR(CameraPos().y, 5.0f, 0.05f);  // aims from the start again, not from the old top
}

TEST_F(CameraRigScene, EndingRiseIgnoresTheFrogAndEndsFiftyHigherOnTheCentreLine) {
    BuildRig({1080, 2160});
    Play();
    MoveTarget(3, 6);
    Frames(120);
    engine::Vec3 from = CameraPos();
    // The sideways shift must have settled first, or ending at x = 0 would prove nothing.
    ASSERT_NEAR(from.x, 0.6f, 1e-3f);
    rig.follow->PlayEndingScene();
    EXPECT_FALSE(rig.follow->IsFollowing());
    EXPECT_FALSE(rig.scroll->isOn);
    for (auto& layer : rig.scroll->scrollObjects) EXPECT_EQ(layer->Parent(), nullptr);  // left in the world
    float last = from.y;
    for (int i = 0; i < 24; ++i) {  // halfway through 0.8 s: a straight, steady rise
        // Were the target still followed, this position would pull the camera to the left half and
        // towards 104.
        MoveTarget(-3, 100);
        Frames(1);
        EXPECT_GT(CameraPos().y, last);
        last = CameraPos().y;
    }
    // Fifty units in 0.8 s make 25 after 24 frames at 60 per second; the tolerance covers about a
    // frame and a half of travel.
    EXPECT_NEAR(CameraPos().y, from.y + 25.0f, 1.5f);
    Frames(60);
    EXPECT_EQ(CameraPos().x, 0.0f);
    // Exact equality requires the rise to land on its end point, and the later check requires it
    // to stay there.
    EXPECT_EQ(CameraPos().y, from.y + 50.0f);
    Frames(30);
    EXPECT_EQ(CameraPos().y, from.y + 50.0f);
    // the next stage puts everything back
    rig.follow->Initialize();
    // Follow and scroll are reset separately: the first resumes tracking, the second puts the
    // layers back under the camera.
    rig.scroll->Initialize(false);
    EXPECT_TRUE(rig.follow->IsFollowing());
    for (auto& layer : rig.scroll->scrollObjects) EXPECT_EQ(layer->Parent(), &camera->Object());
}

}  // namespace
}  // namespace moonhop
