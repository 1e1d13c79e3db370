/*
 * Checks the moving course pieces by running frames of fixed length and comparing positions,
 * angles and widths with figures worked out from speed and time. Tests place an object with At,
 * add the piece, adjust its fields and then advance the clock with Run, whose callback samples the
 * state after a frame. Where a piece turns round, the extremes of its path are collected and
 * compared with its ends, with about one frame of travel allowed because a turn can fall between
 * two frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "playfield/builders/course_pieces.h"
#include "playfield/pieces/falling_object.h"
#include "playfield/pieces/moving_obstacle.h"
#include "playfield/pieces/obstacle_move_forward_back.h"
#include "playfield/pieces/obstacle_move_horizontal.h"
#include "playfield/pieces/obstacle_rotate.h"
#include "playfield/pieces/wall.h"

namespace moonhop {
namespace {

class Movers : public ::testing::Test {
protected:
    engine::Engine engine;
    // Frame length in seconds. A test that needs another frame rate assigns it before its first
    // Run; tolerances written as speed times step follow it.
    double step = 1.0 / 60.0;

    engine::GameObject& At(engine::Vec2 p, float rotation = 0) {
        auto& obj = engine::GameObject::Create("mover");
        obj.transform().SetPosition(engine::Vec3(p));
        obj.transform().SetRotation(rotation);
        return obj;
    }
    /// Runs `seconds` of frames, calling `watch` after each.
    template <class F>
    void Run(double seconds, F watch) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient just under a whole number
        // loses no frame: 0.9 s at 1/60 s gives 54 frames.
        for (int i = 0, n = static_cast<int>(seconds / step + 0.5); i < n; ++i) {
            engine.Frame(step);
            watch();
        }
    }
    void Run(double seconds) {
        Run(seconds, [] {});
    }
};

TEST_F(Movers, AHorizontalSliderLeftOfItsEndTurnsRightAtOnceAndStaysBetweenTheEnds) {
    auto& obj = At({-5, 2}, 30);
    auto& slider = obj.AddComponent<ObstacleMoveHorizontal>();
    slider.leftEnd = -3;
    slider.rightEnd = 3;
    engine.Frame(step);
    EXPECT_NEAR(obj.transform().Position().x, -5 + 7.5 * step, 1e-4) << "turned right on its first frame";
    // At 7.5 units a second a frame covers 0.125 units, so 31 frames bring the slider from -5 to
    // about -1.125, inside the ends, before the extremes are recorded.
    Run(0.5);
    ASSERT_GT(obj.transform().Position().x, -3);
    float lo = 100, hi = -100;
    Run(6, [&] {
        lo = std::min(lo, obj.transform().Position().x);
        hi = std::max(hi, obj.transform().Position().x);
        EXPECT_FLOAT_EQ(obj.transform().Position().y, 2) << "world x axis, whatever the rotation";
    });
    EXPECT_NEAR(lo, -3, 7.5 * step + 1e-3);
    EXPECT_NEAR(hi, 3, 7.5 * step + 1e-3);
}

struct ShuttleCase {
    bool smooth;
    float rotation;
    engine::Vec2 axis;  // the shuttle's up axis in the world
};

class Shuttles : public Movers, public ::testing::WithParamInterface<ShuttleCase> {};

// The ends are distances from the start point and the turn comes 2 units early: a forward end of 6
// turns at 4, a backward end of 5 at -3.
TEST_P(Shuttles, TurnTwoUnitsBeforeEachEnd) {
    const ShuttleCase c = GetParam();
    auto& obj = At({1, 1}, c.rotation);
    auto& shuttle = obj.AddComponent<ObstacleMoveForwardBack>();
    shuttle.isSmooth = c.smooth;
    shuttle.forwardEnd = 6;
    shuttle.backwardEnd = 5;
    float lo = 100, hi = -100, firstStep = 0, lastForwardStep = 0;
    float previous = 0;
    int frame = 0;
    Run(12, [&] {
        engine::Vec2 d = obj.transform().Position().XY() - engine::Vec2{1, 1};
        float along = engine::Vec2::Dot(d, c.axis);
        // (-y, x) is the axis turned by a quarter, so this product is the sideways drift.
        EXPECT_NEAR(engine::Vec2::Dot(d, {-c.axis.y, c.axis.x}), 0, 1e-3) << "stays on its axis";
        if (frame == 0) firstStep = along;
        // Must run before hi is updated: it keeps the step that last set a new maximum, which is
        // the one leading up to the forward turn.
        if (along > previous && hi < along) lastForwardStep = along - previous;
        lo = std::min(lo, along);
        hi = std::max(hi, along);
        previous = along;
        ++frame;
    });
    EXPECT_LE(hi, 4.0f + 0.07f) << "turns within a step of 2 units before the forward end";
    EXPECT_GT(hi, 3.9f);
    EXPECT_GE(lo, -3.0f - 0.07f) << "turns within a step of 2 units before the backward end";
    EXPECT_LT(lo, -2.9f);
    if (c.smooth) {
        // With 6 units to go the first step is 6/60 = 0.1; near the turn 2 units remain, so a step
        // is down to about 0.033.
        EXPECT_NEAR(firstStep, 6 * step, 1e-3) << "covers the frame's fraction of the way";
        EXPECT_LT(lastForwardStep, firstStep) << "slows as it nears the turn";
    } else {
        EXPECT_NEAR(firstStep, 4 * step, 1e-4);
        EXPECT_NEAR(lastForwardStep, 4 * step, 1e-4) << "steady speed up to the turn";
    }
}

INSTANTIATE_TEST_SUITE_P(Both, Shuttles,
                         ::testing::Values(ShuttleCase{false, 0, {0, 1}}, ShuttleCase{true, 0, {0, 1}},
                                           ShuttleCase{false, 90, {-1, 0}}, ShuttleCase{true, -90, {1, 0}}));

TEST_F(Movers, SpinnersTurnAtTheirSpeeds) {
    auto& spinner = At({0, 0}, 10);
    spinner.AddComponent<ObstacleRotate>();
    auto& flipper = At({0, 0});
    flipper.transform().SetLocalScale({2, 1, 1});
    auto& edgeOn = flipper.AddComponent<ObjectRotate>();
    // 0.9 s turns the spinner by 18 degrees and the flipper, at 100 degrees a second, by 90.
    Run(0.9);
    EXPECT_NEAR(spinner.transform().LocalRotation(), 10 - 18, 1e-3) << "clockwise, 20 degrees a second";
    EXPECT_NEAR(edgeOn.Angle(), 90, 1e-2);
    // Edge-on at 90 degrees: a sliver a fiftieth of its width, never nothing (no collider
    // could take a block without width).
    EXPECT_NEAR(std::fabs(flipper.transform().LocalScale().x), 2 * 0.02f, 1e-3) << "edge-on at 90 degrees";
    Run(0.9);
    EXPECT_NEAR(flipper.transform().LocalScale().x, -2, 1e-3) << "its back at 180 degrees";
}

TEST_F(Movers, AScreenSliderTurnsWhenItsSpriteEdgePassesTheScreenEdge) {
    auto& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().SetScreenOverride({1080, 1920});
    auto& obj = At({0, 3});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->region = {0, 0, 200, 40};
    obj.AddComponent<engine::SpriteRenderer>().sprite = sprite;
    auto& slider = obj.AddComponent<MovingObstacle>();
    engine.Frame(step);
    // Half the screen width: 9.6 units of half height times 1080/1920 is 5.4. objectWidth holds
    // half the sprite's width, so the sprite's edge meets the screen's at 5.4 - 1 = 4.4.
    EXPECT_NEAR(slider.screenBounds.x, 5.4f, 1e-4);
    EXPECT_NEAR(slider.objectWidth, 1.0f, 1e-5);
    EXPECT_GT(obj.transform().Position().x, 0) << "the first move is towards +x";
    float lo = 100, hi = -100;
    Run(5, [&] {
        lo = std::min(lo, obj.transform().Position().x);
        hi = std::max(hi, obj.transform().Position().x);
    });
    EXPECT_NEAR(hi, 4.4f, 10 * step + 1e-3);
    EXPECT_NEAR(lo, -4.4f, 10 * step + 1e-3);
    // Hidden and shown again with no frame between, so the stop must come from the hiding itself.
    obj.SetActive(false);
    float parked = obj.transform().Position().x;
    obj.SetActive(true);
    Run(0.5);
    EXPECT_FLOAT_EQ(obj.transform().Position().x, parked) << "once hidden it does not start again";
}

// A slider that reversed on each frame spent past the edge would hover near -7 instead of gaining
// 5 units within the second.
TEST_F(Movers, AScreenSliderPlacedBeyondAnEdgeWalksBackIn) {
    auto& obj = At({-7, 3});
    obj.AddComponent<MovingObstacle>();
    Run(1);
    EXPECT_GT(obj.transform().Position().x, -7 + 5) << "no flipping on the spot outside the screen";
}

TEST_F(Movers, AFallerFallsAtItsSpeedOnSlowFramesStopsBelowTheScreenAndRestartsWhenShown) {
    step = 0.02;
    auto& obj = At({0, -8});
    auto& faller = obj.AddComponent<FallingObject>();
    // Read before a frame has run: the limit is already set once the component is added.
    EXPECT_FLOAT_EQ(faller.yValue_min, -9.6f - 3) << "screen bottom (reference screen) minus the offset";
    Run(0.4);
    EXPECT_NEAR(obj.transform().Position().y, -8 - 5 * 0.4, 5 * 0.02 + 1e-3);
    EXPECT_GT(obj.transform().LocalRotation(), 30);
    obj.SetActive(false);
    float held = obj.transform().Position().y;
    Run(0.2);
    EXPECT_FLOAT_EQ(obj.transform().Position().y, held) << "stopped while hidden";
    obj.SetActive(true);
    // 3 s at 5 units a second is 15 units, far more than the roughly 2.6 left before the limit at
    // -12.6.
    Run(3);
    float bottom = obj.transform().Position().y;
    EXPECT_LE(bottom, faller.yValue_min);
    EXPECT_GT(bottom, faller.yValue_min - 0.2f);
    Run(0.5);
    EXPECT_FLOAT_EQ(obj.transform().Position().y, bottom) << "stays where it ended";
}

TEST_F(Movers, SideWallsRideWithTheCameraAndMeetTheTabletScreenEdges) {
    auto& camObj = engine::GameObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.SetScreenOverride({1536, 2048});
    auto& walls = CreateSideWalls();
    auto* wall = walls.GetComponent<Wall>();
    ASSERT_TRUE(wall && wall->LeftWall() && wall->RightWall());
    camObj.transform().SetPosition({0, 7, -10});
    Run(0.1);
    EXPECT_FLOAT_EQ(walls.transform().Position().y, 7);
    EXPECT_FLOAT_EQ(walls.transform().Position().x, 0);

    wall->OnDeviceTablet();
    float halfWidth = cam.orthographicSize * cam.Aspect();
    // Collider offsets are measured from the walls' object, which was just found at x 0, so they
    // compare directly with the half width of a screen centred there.
    float leftInner = wall->LeftWall()->Offset().x + wall->LeftWall()->Size().x * 0.5f;
    float rightInner = wall->RightWall()->Offset().x - wall->RightWall()->Size().x * 0.5f;
    EXPECT_NEAR(leftInner, -halfWidth, 1e-4);
    EXPECT_NEAR(rightInner, halfWidth, 1e-4);
    EXPECT_NEAR(halfWidth, 7.2f, 1e-4);
    EXPECT_NEAR(walls.Find("left")->transform().LocalPosition().x, wall->LeftWall()->Offset().x, 1e-5)
        << "the pictures follow their colliders";
}

}  // namespace
}  // namespace moonhop
