/*
 * Tests how rigid bodies move, sleep, leave and rejoin the physics world, and how they share their
 * pose with the object's transform. Tests build objects with the fixture's helpers, advance the
 * world with Steps, and then compare body, transform, contact logs and overlap queries. Two
 * parameterized suites cover impulses against mass and kinematic movers against static colliders.
 * Settings are made before the steps that should feel them.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::BodyType;
using engine::Vec2;

TEST_F(PhysicsTest, NonSimulatedBodyHangsStillAndMeetsNothing) {
    auto& frog = Make("frog", {0, 2});
    auto& rb = Body(frog);
    Circle(frog, 0.3f);
    auto& frogLog = frog.AddComponent<ContactLog>();
    // Switched off before the first step. The velocity set afterwards must have no effect while
    // the body is not simulated.
    rb.SetSimulated(false);
    rb.SetVelocity({1, 1});
    // The rock starts above the frog on the same vertical line, and the sensor lies right over the
    // frog, so a simulated frog would meet both.
    auto& rock = Make("rock", {0, 4});
    auto& rockBody = Body(rock);
    Circle(rock, 0.3f);
    auto& sensor = Make("sensor", {0, 2});
    Box(sensor, {1, 1}, true);

    Steps(60);
    EXPECT_EQ(frog.transform().Position().XY(), (Vec2{0, 2})) << "no gravity, no velocity";
    EXPECT_TRUE(frogLog.seen.empty()) << "neither the falling rock nor the sensor is met";
    EXPECT_LT(rockBody.Position().y, 0.0f) << "the rock fell through it";
    EXPECT_EQ(World().OverlapCircle({0, 2}, 0.1f, false), nullptr) << "queries do not see it";

    rb.SetSimulated(true);
    Steps(10);
    EXPECT_LT(rb.Position().y, 2.0f) << "simulated again, it falls";
}

TEST_F(PhysicsTest, SleepingBodyStaysUntilWoken) {
    auto& o = Make("frog", {0, 2});
    auto& rb = Body(o);
    Circle(o, 0.3f);
    rb.SetVelocity({3, 0});
    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    // Sleeping drops the velocity of 3 set just before, so the body does not drift on when it
    // wakes; gravity alone moves it then.
    EXPECT_EQ(rb.Velocity(), (Vec2{0, 0}));
    Steps(20);
    EXPECT_EQ(rb.Position(), (Vec2{0, 2}));
    rb.WakeUp();
    Steps(5);
    EXPECT_LT(rb.Position().y, 2.0f);
}

TEST_F(PhysicsTest, DeactivatedBodyLeavesTheWorldAndComesBack) {
    auto& o = Make("frog", {0, 2});
    auto& rb = Body(o);
    Circle(o, 0.3f);
    Steps(5);
    Vec2 at = rb.Position();
    o.SetActive(false);
    Steps(20);
    EXPECT_EQ(o.transform().Position().XY(), at) << "an inactive body does not move";
    EXPECT_EQ(World().OverlapCircle(at, 0.1f), nullptr);
    o.SetActive(true);
    // No step runs between SetActive and this query, so the collider must be back in the world at
    // once.
    EXPECT_EQ(World().OverlapCircle(at, 0.1f), o.GetComponent<engine::Collider>());
    Steps(5);
    EXPECT_LT(rb.Position().y, at.y) << "falling again";

    // The position is copied out because rb must not be used once its object is destroyed. The
    // wide radius of 1 would catch a collider left behind nearby.
    Vec2 last = rb.Position();
    engine::Destroy(&o);
    Steps(1);
    EXPECT_EQ(World().OverlapCircle(last, 1.0f), nullptr);
}

struct ImpulseCase {
    float mass;
    float radius;  // the collider's size must not change the mass set on the body
    Vec2 impulse;
};

class PhysicsImpulse : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

// Compares velocities before and after the impulse with no step between, so gravity cannot enter
// the difference. An impulse of {3, 4} on mass 2 must add {1.5, 2}.
TEST_P(PhysicsImpulse, ChangesVelocityByImpulseOverMass) {
    const ImpulseCase& p = GetParam();
    auto& o = Make("frog", {0, 0});
    auto& rb = Body(o);
    Circle(o, p.radius);
    rb.SetMass(p.mass);
    Steps(3);  // under way: the change is relative, not an absolute velocity
    Vec2 before = rb.Velocity();
    rb.AddImpulse(p.impulse);
    Vec2 delta = rb.Velocity() - before;
    EXPECT_NEAR(delta.x, p.impulse.x / p.mass, 1e-4f);
    EXPECT_NEAR(delta.y, p.impulse.y / p.mass, 1e-4f);
    EXPECT_FLOAT_EQ(rb.Mass(), p.mass);
}

// The second and third cases differ only in radius and must give the same change. The last has a
// mass below 1, so the impulse is magnified: {-1, 22.5} / 0.25 = {-4, 90}.
INSTANTIATE_TEST_SUITE_P(PhysicsMasses, PhysicsImpulse,
                         ::testing::Values(ImpulseCase{1, 0.5f, {3, 4}}, ImpulseCase{2, 0.5f, {3, 4}},
                                           ImpulseCase{2, 2.0f, {3, 4}}, ImpulseCase{0.25f, 0.1f, {-1, 22.5f}}));

TEST_F(PhysicsTest, MassSurvivesTypeChangesAndRejectsNonsense) {
    auto& o = Make("frog", {0, 0});
    auto& rb = Body(o);
    Box(o, {2, 2});
    rb.SetMass(4);
    rb.SetBodyType(BodyType::Static);
    rb.SetBodyType(BodyType::Dynamic);
    rb.SetMass(-1);  // ignored with a warning
    rb.SetVelocity({});
    rb.AddImpulse({8, 0});
    // With the velocity zeroed, 8 / 4 = 2 shows that mass 4 outlived both the switch to static and
    // back and the negative value.
    EXPECT_NEAR(rb.Velocity().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, DynamicBodyWritesItsPoseAndFollowsTeleports) {
    auto& o = Make("frog", {0, 5});
    o.transform().SetLocalPosition({0, 5, 0.1f});
    auto& rb = Body(o);
    Circle(o, 0.3f);
    Steps(10);
    EXPECT_LT(o.transform().Position().y, 5.0f);
    EXPECT_FLOAT_EQ(o.transform().Position().z, 0.1f) << "depth is kept";
    EXPECT_EQ(o.transform().Position().XY(), rb.Position());

    // Game code moves the object by hand (a block boost snaps the frog): the body follows.
    o.transform().SetPosition({7, 9, 0});
    rb.SetVelocity({});
    Steps(1);
    EXPECT_NEAR(rb.Position().x, 7.0f, 1e-4f);
    // The tolerance is wider in y than in x because the one step also applies gravity.
    EXPECT_NEAR(rb.Position().y, 9.0f, 0.01f);
}

TEST_F(PhysicsTest, FreezeRotationKeepsTheTransformUpright) {
    auto& o = Make("frog", {0, 1});
    auto& rb = Body(o);
    Box(o, {0.5f, 0.5f});
    rb.SetFreezeRotation(true);
    // The tilted ramp makes the falling box land off balance, so it would turn if rotation were
    // not frozen.
    auto& ramp = Make("ramp", {0, 0});
    ramp.transform().SetRotation(30);
    Box(ramp, {10, 0.5f});
    Steps(60);
    EXPECT_FLOAT_EQ(o.transform().Rotation(), 0.0f);
    rb.SetFreezeRotation(false);
    rb.SetAngularVelocity(90);
    Steps(10);
    EXPECT_GT(std::fabs(o.transform().Rotation()), 1.0f) << "turns once free";
}

TEST_F(PhysicsTest, SpinningBodyTurnsItsTransformSmoothlyPastHalfTurns) {
    auto& o = Make("spinner", {0, 0});
    auto& rb = Body(o);
    rb.SetGravityScale(0);
    rb.SetAngularDrag(0);
    Box(o, {1, 0.2f});
    rb.SetAngularVelocity(360);
    // At 360 degrees a second, 540 degrees take 1.5 seconds, so 75 steps mean 0.02 seconds a step.
    // Gravity and angular drag are off so that the speed stays constant.
    Steps(75);  // one and a half turns
    // The angle adds up past 180 and 360 and is not wrapped, so 540 is expected and not 180.
    EXPECT_NEAR(o.transform().Rotation(), 540.0f, 0.5f);
    EXPECT_NEAR(rb.AngularVelocity(), 360.0f, 0.5f);
    EXPECT_TRUE(o.GetComponent<engine::Collider>()->IsInWorld());
}

// Moves a kinematic body a little every physics step, as scripted movers do.
class Mover : public engine::Component {
public:
    void OnFixedStep() override {
        auto* rb = GetComponent<engine::Rigidbody2D>();
        // The target is worked out from the body's current position, so the moves add up to 0.1 a
        // step.
        rb->MovePosition(rb->Position() + Vec2{0.1f, 0});
        ++moves;
    }
    int moves = 0;
};

struct KinematicCase {
    bool fullContacts;
    bool trigger;
    // Enters expected on both sides, for the contact kind chosen by trigger.
    int expectedEnters;
};

class PhysicsKinematicMover : public PhysicsTest, public ::testing::WithParamInterface<KinematicCase> {};

TEST_P(PhysicsKinematicMover, MeetsStaticPiecesOnlyWithFullKinematicContacts) {
    const KinematicCase& p = GetParam();
    auto& frog = Make("frog", {0, 0});
    auto& rb = Body(frog, BodyType::Kinematic);
    rb.SetFullKinematicContacts(p.fullContacts);
    Circle(frog, 0.3f);
    auto& mover = frog.AddComponent<Mover>();
    auto& frogLog = frog.AddComponent<ContactLog>();
    auto& moon = Make("moon", {3, 0});
    Circle(moon, 0.5f, p.trigger);
    auto& moonLog = moon.AddComponent<ContactLog>();

    Steps(60);  // passes right through the moon and out again
    EXPECT_EQ(frogLog.Count(p.trigger), p.expectedEnters);
    EXPECT_EQ(moonLog.Count(p.trigger), p.expectedEnters);
    // The other kind must stay at zero, so a trigger is not also reported as a collision, nor the
    // reverse.
    EXPECT_EQ(frogLog.Count(!p.trigger), 0);
    // The distance comes from the counted moves, not from an assumed number of steps. It must
    // exceed 4 because the frog clears the moon at 3 + 0.5 + 0.3 = 3.8.
    float sent = 0.1f * static_cast<float>(mover.moves);
    EXPECT_GT(sent, 4.0f);
    EXPECT_NEAR(rb.Position().x, sent, 1e-3f) << "kinematic movers go exactly where they are sent";
    EXPECT_NEAR(frog.transform().Position().x, sent, 1e-3f);
    if (p.expectedEnters > 0) {
        EXPECT_EQ(frogLog.First(p.trigger)->other, "moon");
        // The moon's near edge is at 3 - 0.5 = 2.5. The tolerance allows for the frog advancing
        // 0.1 a step. The point is filled in for triggers too, although hasPoint is then false.
        EXPECT_NEAR(frogLog.First(p.trigger)->contact.point.x, 2.5f, 0.15f) << "where the two met";
        EXPECT_EQ(frogLog.First(p.trigger)->contact.hasPoint, !p.trigger);
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsCases, PhysicsKinematicMover,
                         ::testing::Values(KinematicCase{true, true, 1}, KinematicCase{false, true, 0},
                                           KinematicCase{true, false, 1}, KinematicCase{false, false, 0}));

TEST_F(PhysicsTest, KinematicMovedByItsTransformStillReachesATrigger) {
    // The end-of-stage flight: a kinematic frog placed by hand every frame.
    auto& frog = Make("frog", {0, 0});
    Body(frog, BodyType::Kinematic).SetFullKinematicContacts(true);
    Circle(frog, 0.3f);
    auto& moon = Make("moon", {0, 3});
    Circle(moon, 0.5f, true);
    auto& moonLog = moon.AddComponent<ContactLog>();
    // The circles touch at a height of 3 - 0.5 - 0.3 = 2.2, around i = 22. The loop stops at the
    // first contact, and the bound of 30 ends it if none comes.
    for (int i = 1; i <= 30 && moonLog.seen.empty(); ++i) {
        frog.transform().SetPosition({0, 0.1f * static_cast<float>(i), 0});
        engine.Frame(1.0 / 60);
    }
    ASSERT_EQ(moonLog.Count(true), 1);
    EXPECT_EQ(moonLog.First(true)->other, "frog");
}

TEST_F(PhysicsTest, KinematicPushesDynamicBodies) {
    auto& paddle = Make("paddle", {0, 0});
    Body(paddle, BodyType::Kinematic).SetVelocity({2, 0});
    Box(paddle, {0.5f, 2});
    auto& ball = Make("ball", {1, 0});
    auto& ballBody = Body(ball);
    ballBody.SetGravityScale(0);
    Circle(ball, 0.25f);
    auto& log = ball.AddComponent<ContactLog>();
    // The paddle's face at 0.25 closes the gap to the ball's edge at 0.75 in 0.25 seconds at speed
    // 2. Thirty steps of 0.02 seconds take it to about 1.2, which is past the 1.0 checked below.
    Steps(30);
    EXPECT_EQ(log.Count(false), 1);
    EXPECT_GT(ballBody.Velocity().x, 1.0f);
    EXPECT_GT(paddle.transform().Position().x, 1.0f) << "a kinematic body moving by velocity writes its pose";
}

}  // namespace
}  // namespace physics_test
