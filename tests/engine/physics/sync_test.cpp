// The sync visits only what changed since the last one: each of these changes must still
// reach the simulation, whoever made it and however the objects were rearranged before.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::BodyType;
using engine::Collider;
using engine::Vec2;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, ACollidersWatchFollowsItsParentsAndOutlivesAFreedOne) {
    auto& holder = Make("holder", {0, 0});
    auto& piece = Make("piece", {1, 0}, &holder);
    auto& box = Box(piece, {1, 1});
    Steps(1);
    auto& other = Make("other", {-5, 0});
    piece.SetParent(&other, false);
    // Freed before any sync has seen the new parent: the old one is only looked up, never read.
    engine.DestroyImmediately(&holder);
    Steps(1);
    EXPECT_EQ(World().OverlapCircle({-4, 0}, 0.1f), &box) << "placed under its new parent";
    other.transform().SetPosition({-5, 3, 0});
    Steps(1);
    EXPECT_EQ(World().OverlapCircle({-4, 3}, 0.1f), &box) << "and follows it";
    EXPECT_EQ(World().OverlapCircle({-4, 0}, 0.1f), nullptr);
}

TEST_F(PhysicsTest, ColliderMovedWhileDisabledIsFoundWhereItStandsAndFollowsAgain) {
    auto& piece = Make("piece", {0, 0});
    auto& box = Box(piece, {1, 1});
    Steps(1);
    box.SetEnabled(false);
    piece.transform().SetPosition({4, 0, 0});
    Steps(1);
    EXPECT_EQ(World().OverlapCircle({4, 0}, 0.1f), nullptr) << "off while disabled";
    box.SetEnabled(true);
    EXPECT_EQ(World().OverlapCircle({4, 0}, 0.1f), &box);
    EXPECT_EQ(World().OverlapCircle({0, 0}, 0.1f), nullptr);
    piece.transform().SetPosition({8, 0, 0});
    Steps(1);
    EXPECT_EQ(World().OverlapCircle({8, 0}, 0.1f), &box) << "watched again once back";
}

TEST_F(PhysicsTest, ABodyUnderAFallingBodyIsCarriedWithItsParent) {
    // The world writes the falling parent's pose back: what hangs under it with a body of its
    // own must still be placed where its transform now is.
    auto& crate = Make("crate", {0, 5});
    Body(crate);
    Box(crate, {1, 1});
    auto& lamp = Make("lamp", {0, 6}, &crate);
    auto& lampBody = Body(lamp, BodyType::Kinematic);
    Circle(lamp, 0.2f);
    Steps(30);
    float fell = 5 - crate.transform().Position().y;
    EXPECT_GT(fell, 0.5f);
    // One step behind at most: the lamp's transform moved after the step that moved the crate.
    EXPECT_NEAR(lampBody.Position().y, lamp.transform().Position().y, 0.2f);
    EXPECT_LT(lampBody.Position().y, 6 - fell + 0.2f);
}

TEST_F(PhysicsTest, ATurningBodyUnderAnUnevenlyScaledParentKeepsItsShapesTrue) {
    // Under a stretched parent a turn skews the child's outline: the shapes must follow it.
    auto& stretch = Make("stretch", {0, 0});
    stretch.transform().SetLocalScale({3, 1, 1});
    auto& spinner = Make("spinner", {0, 0}, &stretch);
    auto& rb = Body(spinner);
    rb.SetGravityScale(0);
    auto& box = Box(spinner, {1, 0.2f});
    rb.SetAngularVelocity(90);  // a quarter turn a second
    Steps(50);
    ASSERT_GT(std::fabs(spinner.transform().LocalRotation()), 45.0f) << "it turned";
    engine::Affine world = spinner.transform().LocalToWorld();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 corner : {Vec2{-0.5f, -0.1f}, Vec2{0.5f, -0.1f}, Vec2{0.5f, 0.1f}, Vec2{-0.5f, 0.1f}}) {
        Vec2 p = world.Apply(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    World().OverlapCircle({100, 100}, 0.1f);  // a query sees the world as last placed
    engine::Rect bounds = box.Bounds();
    // Box2D pads polygons by its skin (0.01): compare with that slack.
    EXPECT_NEAR(bounds.x, minX, 0.03f);
    EXPECT_NEAR(bounds.x + bounds.width, maxX, 0.03f);
    EXPECT_NEAR(bounds.y, minY, 0.03f);
    EXPECT_NEAR(bounds.y + bounds.height, maxY, 0.03f);
}

}  // namespace
