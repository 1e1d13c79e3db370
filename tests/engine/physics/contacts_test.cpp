/*
 * Checks which contacts are reported, to whom, how often and with what data. Most tests drop or
 * push a ball into sensors and solid colliders, step the world, and read the logs kept by
 * components on both objects. A fixture supplies the shared scene of ball, sensor band and floor;
 * other suites cover turning blocks and bounciness. Handlers that create or destroy objects are
 * tested too, since contacts are delivered after the step has written its poses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::BodyType;
using engine::Vec2;

// A ball falls through a sensor band onto a solid floor.
class PhysicsFallingBall : public PhysicsTest {
protected:
    // The ball's lower edge starts at 2.75, the band spans 1.25 to 1.75, and the floor's top is at
    // 0, so the sensor is met well before the floor. The pointers refer to components owned by the
    // scene's objects and must not be used once a test destroys those objects.
    void SetUp() override {
        auto& b = Make("ball", {0, 3});
        rb = &Body(b);
        ballCollider = &Circle(b, 0.25f);
        ball = &b.AddComponent<ContactLog>();
        auto& s = Make("sensor", {0, 1.5f});
        sensorCollider = &Box(s, {4, 0.5f}, true);
        sensor = &s.AddComponent<ContactLog>();
        auto& f = Make("floor", {0, -0.5f});
        floorCollider = &Box(f, {10, 1});
        floor = &f.AddComponent<ContactLog>();
    }
    engine::Rigidbody2D* rb = nullptr;
    engine::Collider *ballCollider = nullptr, *sensorCollider = nullptr, *floorCollider = nullptr;
    ContactLog *ball = nullptr, *sensor = nullptr, *floor = nullptr;
};

TEST_F(PhysicsFallingBall, TriggerAndSolidContactsAreToldApartAndReachBothObjects) {
    Steps(150);  // long enough to come to rest on the floor

    // These counts are fatal because First is dereferenced below.
    ASSERT_EQ(ball->Count(true), 1) << "one trigger enter while passing the band";
    ASSERT_EQ(ball->Count(false), 1) << "one collision enter with the floor, however long it rests";
    EXPECT_EQ(sensor->Count(true), 1);
    EXPECT_EQ(sensor->Count(false), 0);
    EXPECT_EQ(floor->Count(false), 1);
    EXPECT_EQ(floor->Count(true), 0);

    const Seen* t = ball->First(true);
    EXPECT_EQ(t->other, "sensor");
    EXPECT_EQ(t->otherCollider, sensorCollider);
    EXPECT_FALSE(t->contact.hasPoint) << "sensors carry no contact points";
    EXPECT_EQ(sensor->First(true)->otherCollider, ballCollider);

    const Seen* c = ball->First(false);
    EXPECT_EQ(c->other, "floor");
    EXPECT_EQ(c->otherCollider, floorCollider);
    ASSERT_TRUE(c->contact.hasPoint);
    EXPECT_NEAR(c->contact.point.y, 0.0f, 0.05f) << "the floor's top face";
    EXPECT_NEAR(c->contact.point.x, 0.0f, 0.05f);
    // The normal points from the receiver to the other object, so the ball and the floor get
    // opposite signs for the same contact.
    EXPECT_LT(c->contact.normal.y, -0.9f) << "from the ball towards the floor";
    // This is the other's velocity minus the receiver's: the floor stands still and the ball moves
    // down, so 0 - (-v) is positive for the ball and negative for the floor.
    EXPECT_GT(c->contact.relativeVelocity.y, 1.0f) << "the floor comes up at the falling ball";
    const Seen* f = floor->First(false);
    EXPECT_EQ(f->other, "ball");
    EXPECT_GT(f->contact.normal.y, 0.9f) << "from the floor towards the ball";
    EXPECT_LT(f->contact.relativeVelocity.y, -1.0f);
    EXPECT_NEAR(rb->Position().y, 0.25f, 0.05f) << "resting on the floor";
}

TEST_F(PhysicsFallingBall, ContactsArriveAfterTheStepWithPosesWritten) {
    // A handler that creates a body would fail inside the solver; after the step it works,
    // and the receiving object already stands where the step put it.
    class SpawnOnHit : public engine::Component {
    public:
        void OnCollisionEnter(const engine::Contact&) override {
            // One spawn is enough; a further collision of the ball must not replace the recorded
            // pointer and poses.
            if (spawned) return;
            auto& o = engine::GameObject::Create("spawned");
            o.transform().SetPosition({3, 2, 0});
            spawned = &o.AddComponent<engine::Rigidbody2D>();
            o.AddComponent<engine::CircleCollider2D>();
            // The transform and the body are both read inside the handler, so the test can compare
            // them as they were at delivery. Read later, they could agree even if the transform
            // had been written too late.
            atDelivery = transform().Position().XY();
            bodyAtDelivery = GetComponent<engine::Rigidbody2D>()->Position();
        }
        engine::Rigidbody2D* spawned = nullptr;
        Vec2 atDelivery, bodyAtDelivery;
    };
    auto& spawner = ball->Object().AddComponent<SpawnOnHit>();
    Steps(100);
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.atDelivery, spawner.bodyAtDelivery);
    EXPECT_LT(spawner.spawned->Position().y, 1.0f) << "the body made in the handler simulates";
}

TEST_F(PhysicsFallingBall, DestroyingTheOtherObjectInAHandlerIsSafe) {
    class DestroyOther : public engine::Component {
    public:
        // The handler sits on the sensor, so the other object is the ball. After this the
        // fixture's ball, rb and ballCollider must not be used, which is why the test looks the
        // ball up by name.
        void OnTriggerEnter(const engine::Contact& c) override { engine::Destroy(c.otherObject); }
    };
    sensor->Object().AddComponent<DestroyOther>();
    // The same 150 steps bring the ball to rest on the floor in the first test, so a missing floor
    // contact here is not for lack of time.
    Steps(150);
    EXPECT_EQ(sensor->Count(true), 1);
    EXPECT_EQ(engine::FindObject("ball"), nullptr);
    EXPECT_EQ(floor->Count(false), 0) << "the ball was gone before it reached the floor";
}

TEST_F(PhysicsFallingBall, ColliderOnAChildReportsToItsObjectAndTheBodyObject) {
    // The ball's collider moves to a child; both the child and the body's object hear.
    ballCollider->SetEnabled(false);
    auto& child = Make("ball_child", {0, 3}, &ball->Object());
    Circle(child, 0.25f);
    auto& childLog = child.AddComponent<ContactLog>();
    Steps(150);
    EXPECT_EQ(childLog.Count(false), 1);
    EXPECT_EQ(ball->Count(false), 1);
    EXPECT_EQ(floor->Count(false), 1);
    // The other object is the one holding the collider, not the one holding the body.
    EXPECT_EQ(floor->First(false)->other, "ball_child");
    EXPECT_NEAR(child.transform().Position().y, 0.25f, 0.05f) << "the child rode down with the body";
}

TEST_F(PhysicsTest, ACollidingPathOrSplitPolygonEntersOnce) {
    // The ball lands on a joint between two pieces of each outline: still one enter each.
    auto& path = Make("path", {0, 0});
    auto& loop = path.AddComponent<engine::EdgeCollider2D>();
    // The ball falls at x = 0, where two edges of the top meet at the point {0, 0}, so it can
    // touch both at once.
    loop.SetPoints({{-2, -1}, {2, -1}, {2, 0}, {0, 0}, {-2, 0}});
    loop.SetClosed(true);
    auto& rock = Make("rock", {10, 0});
    // The dent at {0, -0.5} makes the outline concave, so it has to be split into convex pieces.
    // The larger ball of radius 0.6 lands in the dent between them.
    rock.AddComponent<engine::PolygonCollider2D>().SetPoints({{-2, -1}, {2, -1}, {2, 0}, {0, -0.5f}, {-2, 0}});
    auto& onPath = Make("on_path", {0, 2});
    Body(onPath);
    // Bounciness, the second value, is zero, so the ball does not hop on landing and cause extra
    // enters.
    Circle(onPath, 0.3f).SetMaterial({0.4f, 0.0f});
    auto& pathLog = path.AddComponent<ContactLog>();
    auto& onRock = Make("on_rock", {10, 2});
    Body(onRock);
    Circle(onRock, 0.6f).SetMaterial({0.4f, 0.0f});
    auto& rockLog = rock.AddComponent<ContactLog>();
    Steps(60);
    EXPECT_EQ(pathLog.Count(false), 1);
    EXPECT_EQ(rockLog.Count(false), 1);
    // Bouncing off and landing again is a new contact.
    onPath.GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 5});
    Steps(100);
    // A lower bound, because the test asks that a new landing is reported, not exactly how many
    // follow.
    EXPECT_GE(pathLog.Count(false), 2);
}

// A block that turns by animating its width, mirroring as it passes edge-on, with a ball
// resting on it: reshaped every step, it stays one contact, and still carries the ball.
class PhysicsTurningBlock : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PhysicsTurningBlock, ABodyRestingOnItEntersOnce) {
    auto& block = Make("block", {0, 0});
    // Runs once with a kinematic body on the block and once with a bare collider, since both must
    // keep the contact through reshaping.
    if (GetParam()) Body(block, BodyType::Kinematic);
    Box(block, {4, 0.5f});
    auto& blockLog = block.AddComponent<ContactLog>();
    auto& ball = Make("ball", {0, 1});
    Body(ball);
    Circle(ball, 0.25f).SetMaterial({0.4f, 0.0f});
    Steps(60);  // landed and at rest
    ASSERT_EQ(blockLog.Count(false), 1);
    for (int step = 0; step < 120; ++step) {
        // The factor swings between 0.2 and 1.0, so the 4 wide block shrinks to about 0.8 near
        // step 31. From step 60 on the scale is negative, which mirrors the block.
        float width = 0.6f + 0.4f * std::cos(static_cast<float>(step) * 0.1f);
        block.transform().SetLocalScale({step < 60 ? width : -width, 1, 1});
        Steps(1);
    }
    EXPECT_EQ(blockLog.Count(false), 1) << "one enter for the whole rest, not one per reshaping step";
    // Half the block's height plus the ball's radius: 0.25 + 0.25 = 0.5.
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.05f) << "still lying on the block's top";
    auto* box = block.GetComponent<engine::BoxCollider2D>();
    // A width cannot be negative, so the mirrored scale is compared by its size. The last step
    // gives a factor of about 0.91, a width near 3.66.
    EXPECT_NEAR(box->Bounds().width, 4 * std::fabs(block.transform().LocalScale().x), 0.05f)
        << "the simulated outline is the new one";
}
INSTANTIATE_TEST_SUITE_P(WithAndWithoutBody, PhysicsTurningBlock, ::testing::Bool());

TEST_F(PhysicsTest, DisabledColliderMeetsNothingAndComesBack) {
    auto& b = Make("ball", {0, 2});
    auto& rb = Body(b);
    rb.SetGravityScale(0);
    Circle(b, 0.25f);
    auto& log = b.AddComponent<ContactLog>();
    auto& wall = Make("wall", {0, 0});
    auto& wallCollider = Box(wall, {4, 0.5f});
    auto& gate = Make("gate", {0, 1});
    auto& gateCollider = Box(gate, {4, 0.2f}, true);

    wallCollider.SetEnabled(false);
    gateCollider.SetEnabled(false);
    // The query covers the gate's place and finds nothing, before any step has run.
    EXPECT_EQ(World().OverlapCircle({0, 1}, 0.3f), nullptr);
    rb.SetVelocity({0, -5});
    // Without gravity the ball covers about 5 * 0.02 * 40 = 4 units, from 2 to about -2, through
    // both the gate and the wall.
    Steps(40);
    EXPECT_TRUE(log.seen.empty()) << "disabled trigger and solid are not met";
    EXPECT_LT(rb.Position().y, -1.0f) << "fell through the disabled wall";

    // Enabled again they are back in the world; deactivating the object takes them out too.
    wallCollider.SetEnabled(true);
    EXPECT_EQ(World().OverlapCircle({0, 0}, 0.1f), &wallCollider);
    wall.SetActive(false);
    EXPECT_EQ(World().OverlapCircle({0, 0}, 0.1f), nullptr);
    wall.SetActive(true);
    EXPECT_EQ(World().OverlapCircle({0, 0}, 0.1f), &wallCollider);
    // The second run repeats the first with both colliders enabled. The log was empty so far, so
    // the counts below come from this run alone.
    b.transform().SetPosition({0, 2, 0});
    rb.SetVelocity({0, -5});
    gateCollider.SetEnabled(true);
    Steps(40);
    EXPECT_EQ(log.Count(true), 1);
    EXPECT_EQ(log.Count(false), 1);
    // The wall's top is at 0.25, so a ball of radius 0.25 is held with its centre near 0.5.
    EXPECT_GT(rb.Position().y, 0.2f) << "stopped by the wall";
}

// The ball hits at speed 5, so the rebound speed is 5 times the bounciness: 0.5 gives 2.5.
struct BounceCase {
    float bounciness;
    float expectedSpeed;
};

class PhysicsWallBounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(PhysicsWallBounce, BouncinessSetsTheReboundSpeed) {
    auto& b = Make("ball", {0, 0});
    auto& rb = Body(b);
    rb.SetGravityScale(0);
    auto& circle = Circle(b, 0.25f);
    circle.SetMaterial({0.0f, GetParam().bounciness});
    auto& wall = Make("wall", {3, 0});
    // The wall's own bounciness is zero and must not lower the ball's: with 1.0 on the ball the
    // full speed of 5 comes back.
    Box(wall, {0.5f, 10}).SetMaterial({0.0f, 0.0f});
    rb.SetVelocity({5, 0});
    // The ball touches the wall after 2.5 units, about 0.5 seconds or 25 steps, which leaves the
    // rest of the 60 for the rebound.
    Steps(60);
    EXPECT_NEAR(rb.Velocity().x, -GetParam().expectedSpeed, 0.05f);
    EXPECT_NEAR(rb.Velocity().y, 0.0f, 1e-3f);
    // The wall's near face is at 3 - 0.25 = 2.75, and a ball touching it has its centre at 2.5.
    EXPECT_LT(rb.Position().x, 2.76f) << "never inside the wall";
}

INSTANTIATE_TEST_SUITE_P(PhysicsMaterials, PhysicsWallBounce,
                         ::testing::Values(BounceCase{1.0f, 5.0f}, BounceCase{0.0f, 0.0f}, BounceCase{0.5f, 2.5f}));

}  // namespace
}  // namespace physics_test
