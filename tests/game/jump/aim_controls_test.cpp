// Aiming without a drag: what the keys, a controller's stick and the one-switch sweep make of
// the slingshot rule, frame by frame, on an input system fed with platform events directly.
#include "game/jump/aim_controls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "game/jump/slingshot_aim.h"

namespace moonhop {
namespace {

using Phase = AimControls::Phase;
constexpr float FRAME = 1.0f / 60.0f;

class AimControlsTest : public ::testing::Test {
protected:
    // The controls read whichever input system is installed, so each test installs its own. It is
    // taken out again before the fixture is destroyed, or the installed pointer would outlive it.
    void SetUp() override { engine::Input::Install(&input); }
    void TearDown() override { engine::Input::Install(nullptr); }

    void KeyEvent(engine::Key key, bool down, int scancode) {
        engine::InputEvent e;
        e.kind = down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp;
        e.key = key;
        e.scancode = scancode;
        input.Apply(e);
    }
    // Each axis arrives as an event of its own, so one stick position takes two. Call it inside
    // Frame(), so both are applied before the reading.
    void Stick(float x, float y) {
        for (auto [axis, value] : {std::pair{engine::PadAxis::LeftX, x}, std::pair{engine::PadAxis::LeftY, y}}) {
            engine::InputEvent e;
            e.kind = engine::InputEvent::Kind::PadAxisMove;
            e.axis = axis;
            e.value = value;
            input.Apply(e);
        }
    }
    /// A new frame with `events` applied, then the reading.
    template <class Events>
    AimControls::Reading Frame(Events events, bool oneSwitch = false, float seconds = FRAME) {
        // The order matters: the frame begins, the events are applied, then the controls read
        // them. A key pressed in `events` is therefore seen as newly pressed by this same update.
        input.BeginFrame();
        events();
        return controls.Update(seconds, oneSwitch);
    }
    // A frame without events: keys already down stay down and only time passes. A call such as
    // Frame(false, 2.0f) picks this overload because it matches without converting the float to a
    // bool.
    AimControls::Reading Frame(bool oneSwitch = false, float seconds = FRAME) {
        return Frame([] {}, oneSwitch, seconds);
    }

    engine::InputSystem input;
    AimControls controls;
};

TEST_F(AimControlsTest, SpaceChargesFromTheStartingAimAndHeldArrowsPullUpToFullPowerAndNoFurther) {
    auto pressed = Frame([&] { KeyEvent(engine::Key::Space, true, 44); });
    EXPECT_EQ(pressed.phase, Phase::Pressed);
    EXPECT_FLOAT_EQ(slingshot::FromPull(pressed.pull).firePower, 16.2f) << "0.9² × 20: enough for the first launch";
    Frame([&] { KeyEvent(engine::Key::Up, true, 82); });
    // One step of two seconds instead of 120 frames, so the limit must also hold when a single
    // update would overshoot it by far.
    auto held = Frame(false, 2.0f);  // two seconds of Up: far past full
    EXPECT_EQ(held.phase, Phase::Held);
    EXPECT_NEAR(held.pull.Length(), slingshot::FULL_DRAG, 1e-4f);
    EXPECT_FLOAT_EQ(slingshot::FromPull(held.pull).firePower, slingshot::FORCE_LIMIT_MAX);
    // The limit applies to the length of the pull and not to each direction, so leaning left while
    // at full power turns the aim instead of lengthening it.
    Frame([&] { KeyEvent(engine::Key::Left, true, 80); }, false, 0.5f);  // lean left while up holds
    auto leaning = Frame();
    EXPECT_LT(leaning.pull.x, -0.3f);
    EXPECT_LE(leaning.pull.Length(), slingshot::FULL_DRAG + 1e-4f);
    // All three keys go up in one frame. The arrows must not move the aim in that frame, so the
    // pull equals the reading before it.
    auto released = Frame([&] {
        KeyEvent(engine::Key::Space, false, 44);
        KeyEvent(engine::Key::Up, false, 82);
        KeyEvent(engine::Key::Left, false, 80);
    });
    EXPECT_EQ(released.phase, Phase::Released);
    EXPECT_FLOAT_EQ(released.pull.x, leaning.pull.x) << "the jump goes where the pointer showed";
    EXPECT_EQ(Frame().phase, Phase::Idle);
    EXPECT_EQ(Frame([&] { KeyEvent(engine::Key::Enter, true, 40); }).pull.x, leaning.pull.x)
        << "the next charge starts from the last aim";
}

TEST_F(AimControlsTest, TheStickPointsTheJumpBeyondItsDeadZoneAndTheTriggerHolds) {
    engine::InputEvent trigger;
    trigger.kind = engine::InputEvent::Kind::PadAxisMove;
    trigger.axis = engine::PadAxis::TriggerRight;
    trigger.value = 1;
    // The trigger goes down a frame before the stick moves, which is why the next reading is
    // already Held.
    Frame([&] { input.Apply(trigger); });
    auto up = Frame([&] { Stick(0, -1); });  // pushed fully up (the platform's y grows down)
    EXPECT_EQ(up.phase, Phase::Held);
    EXPECT_NEAR(up.pull.x, 0, 1e-5f);
    EXPECT_NEAR(up.pull.y, slingshot::FULL_DRAG, 1e-4f);
    // 0.1 on each axis lies inside the dead zone, so it counts as no input and does not pull the
    // aim back to the middle.
    auto resting = Frame([&] { Stick(0.1f, 0.1f); });
    EXPECT_FLOAT_EQ(resting.pull.y, up.pull.y) << "a stick at rest keeps the aim it set";
    // With a dead zone of 0.25 the reach is rescaled from there to the rim: (0.625 - 0.25) / 0.75
    // = 0.5, half of a full drag to the left.
    auto half = Frame([&] { Stick(-0.625f, 0); });  // halfway between the dead zone and the rim
    EXPECT_NEAR(half.pull.x, -0.5f * slingshot::FULL_DRAG, 1e-4f);
    trigger.value = 0;
    EXPECT_EQ(Frame([&] { input.Apply(trigger); }).phase, Phase::Released);
}

TEST_F(AimControlsTest, OneSwitchSweepsFromStraightUpAndASecondInputChangesNothing) {
    // In one-switch mode a key with no role of its own starts the charge. The power is full from
    // the start, so the player only has to time the direction.
    auto pressed = Frame([&] { KeyEvent(engine::Key::Other, true, 27); }, true);
    EXPECT_EQ(pressed.phase, Phase::Pressed);
    EXPECT_NEAR(pressed.pull.x, 0, 1e-5f);
    EXPECT_FLOAT_EQ(slingshot::FromPull(pressed.pull).firePower, slingshot::FORCE_LIMIT_MAX);
    auto quarter = Frame(true, AimControls::SWEEP_PERIOD / 4);
    // With x given first, atan2 measures from straight up, and a positive angle leans right.
    const float angle = std::atan2(quarter.pull.x, quarter.pull.y) * 180 / 3.14159265f;
    EXPECT_NEAR(angle, AimControls::SWEEP_HALF_ANGLE, 0.01f) << "a quarter swing: as far right as it goes";
    // Another key, and a finger, pressed and let go while the switch is held.
    auto second = Frame([&] { KeyEvent(engine::Key::Space, true, 44); }, true);
    EXPECT_EQ(second.phase, Phase::Held);
    EXPECT_EQ(Frame([&] { KeyEvent(engine::Key::Space, false, 44); }, true).phase, Phase::Held);
    // Back is still down when the switch is let go, so the Released below can only come from the
    // key that began the sweep.
    EXPECT_EQ(Frame([&] { KeyEvent(engine::Key::Back, true, 41); }, true).phase, Phase::Held);
    auto released = Frame([&] { KeyEvent(engine::Key::Other, false, 27); }, true);
    EXPECT_EQ(released.phase, Phase::Released) << "the back key is never the switch";
    // Only a few frames have passed since the far right of the swing, so the jump still leans
    // clearly to that side.
    EXPECT_GT(released.pull.x, 0.5f);
}

TEST_F(AimControlsTest, AnInputHeldWhenControlReturnsSteersNothingUntilLetGo) {
    Frame([&] { KeyEvent(engine::Key::Enter, true, 40); });
    // Cancel() drops the charge while Enter is still down. Until that key goes up it may not start
    // a new one, and letting it go reads as Idle and not Released, so no jump is fired by it.
    controls.Cancel();  // the menu's Enter that started the stage is still down
    EXPECT_EQ(Frame().phase, Phase::Idle);
    EXPECT_EQ(Frame([&] { KeyEvent(engine::Key::Enter, false, 40); }).phase, Phase::Idle);
    // Once the old key is up, a fresh press charges as usual.
    EXPECT_EQ(Frame([&] { KeyEvent(engine::Key::Space, true, 44); }).phase, Phase::Pressed);
}

}  // namespace
}  // namespace moonhop
