/*
 * Checks, in the game scene itself, that the game manager holds the very rig parts that sit on the
 * main camera, and that the view is already fitted to the screen when a test begins. The screen
 * size is a template parameter, so one fixture serves phone and tablet, and the tests just read
 * what the scene has set up.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "playfield/background/camera_rig.h"
#include "support/game_scene_fixture.h"

namespace moonhop {
namespace {

/// The real game scene hands the manager the camera's follow, background and look.
template <int W, int H>
class CameraInGameScene : public testing::GameSceneTest {
protected:
    // The size goes to the base constructor, so it is known before SetUp runs.
    CameraInGameScene() : GameSceneTest({W, H}) {}
    engine::GameObject& CameraObject() const { return engine::Camera::Main()->Object(); }
};

using PhoneScene = CameraInGameScene<1080, 1920>;
using TabletScene = CameraInGameScene<1536, 2048>;

TEST_F(PhoneScene, TheManagerDrivesTheRigOnTheMainCamera) {
    auto& cameraObject = CameraObject();
    auto* follow = cameraObject.GetComponent<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    // Pointers are compared, so an equal component on another object would not pass.
    EXPECT_EQ(gm->cam, follow);
    EXPECT_EQ(gm->bgScroll, cameraObject.GetComponent<BackgroundScrollDown>());
    EXPECT_EQ(gm->look, cameraObject.GetComponent<StageLook>());
    ASSERT_NE(follow->target.Get(), nullptr);
    EXPECT_TRUE(follow->target->CompareTag("FROG"));
    auto* line = cameraObject.Find("DeadLine");
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->transform().LocalPosition().y, -(9.6f + 1.65f));
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, 9.6f);
    EXPECT_EQ(cameraObject.GetComponent<StageLook>()->Table().Count(), 12);  // the shipped tables, not the fallback
}

TEST_F(TabletScene, TheTabletSetUpHappensBeforePlay) {
    auto* camera = engine::Camera::Main();
    // No frame is run and no state is changed first, so these values come from the scene's own
    // set-up.
    EXPECT_NEAR(camera->orthographicSize, 7.2f, 1e-5f);
    EXPECT_NEAR(CameraObject().Find("DeadLine")->transform().LocalPosition().y, -8.85f, 1e-5f);
    EXPECT_FLOAT_EQ(CameraObject().GetComponent<CameraFollow>()->FollowOffsetHeight(), 1.0f);
    EXPECT_NEAR(gm->cam->OrthographicHalfHeight(), 7.2f, 1e-5f);
}

}  // namespace
}  // namespace moonhop
