/*
 * Checks the camera's conversions between world units and screen pixels, and which camera counts
 * as the main one. Each parameter set gives a screen size, a view size and a camera position; the
 * test compares the centre and the top-left corner with values worked out from these, then sends
 * points to the screen and back. The remaining tests fix one tablet view in numbers and switch
 * cameras off one after another.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "render_fixture.h"

namespace {

using engine::Vec3;

struct ScreenCase {
    int width, height;
    float orthographicSize;
    Vec3 cameraPosition;
};

class CameraConversion : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraConversion, WorldAndScreenRoundTripAndFrameTheView) {
    const ScreenCase c = GetParam();
    moonhop::testing::RenderFixture f(c.width, c.height);
    f.camera->orthographicSize = c.orthographicSize;
    f.camera->transform().SetPosition(c.cameraPosition);

    // The camera's position is the screen centre; the top-left pixel corner is the view's top-left.
    Vec3 centre = f.camera->WorldToScreenPoint({c.cameraPosition.x, c.cameraPosition.y, 0});
    EXPECT_NEAR(centre.x, c.width / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, c.height / 2.0f, 1e-3f);
    // orthographicSize is half the view's height, so the aspect ratio gives half its width: 9.6 *
    // 1080 / 1920 = 5.4.
    float halfWidth = c.orthographicSize * static_cast<float>(c.width) / static_cast<float>(c.height);
    // The z passed in is a distance from the camera: 10 in front of a camera at z = -10 is the
    // plane z = 0.
    Vec3 topLeft = f.camera->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(topLeft.x, c.cameraPosition.x - halfWidth, 1e-4f);
    EXPECT_NEAR(topLeft.y, c.cameraPosition.y + c.orthographicSize, 1e-4f);
    EXPECT_NEAR(topLeft.z, c.cameraPosition.z + 10, 1e-4f);

    for (Vec3 world : {Vec3{1.25f, -3.5f, 0}, Vec3{-4, 7.5f, 0}, Vec3{0.01f, 0.02f, 0}}) {
        Vec3 back = f.camera->ScreenToWorldPoint(f.camera->WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
    }
    // Touches arrive y-down: a point lower on screen is lower in the world.
    EXPECT_LT(f.camera->ScreenToWorldPoint({10, 1000, 0}).y, f.camera->ScreenToWorldPoint({10, 100, 0}).y);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraConversion,
                         ::testing::Values(ScreenCase{1080, 1920, 9.6f, {0, 0, -10}},
                                           ScreenCase{1080, 1920, 9.6f, {0, 33, -10}},
                                           ScreenCase{1536, 2048, 7.2f, {0, 3, -10}},
                                           ScreenCase{1536, 2048, 7.2f, {-1.5f, 120, -10}}));

TEST(Camera, TabletViewIsTenPointEightUnitsWide) {
    moonhop::testing::RenderFixture f(1536, 2048);
    f.camera->orthographicSize = 7.2f;
    engine::Rect view = f.camera->ViewRect();
    // The full width is 2 * 7.2 * 1536 / 2048 = 10.8, which puts the right edge at x = 5.4 and
    // pixel 1536.
    EXPECT_NEAR(view.width, 10.8f, 1e-4f);
    EXPECT_NEAR(f.camera->WorldToScreenPoint({5.4f, 0, 0}).x, 1536, 1e-2f);
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
    moonhop::testing::RenderFixture f;
    auto& other = engine::GameObject::Create("Other");
    auto* second = &other.AddComponent<engine::Camera>();
    // Both cameras are active here, so this shows a preference; the second is returned only once
    // the first is inactive.
    EXPECT_EQ(engine::Camera::Main(), f.camera);
    f.camera->Object().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), second);
    other.SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace
