// The sync visits only what changed since the last one: each of these changes must still
// reach the simulation, whoever made it and however the objects were rearranged before.
#include <cmath>
#include <functional>
#include <string>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::BodyType;
using engine::Collider;
using engine::Vec2;
using physics_test::ContactLog;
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

// A kinematic body with full contacts keeps what stands near it between steps: each change
// of the still world around it must still be met, once.
struct ReachCase;

class PhysicsKinematicReach : public PhysicsTest, public ::testing::WithParamInterface<ReachCase> {
public:
    // For the cases: the fixture's helpers by name.
    engine::GameObject& MakeAt(const std::string& name, Vec2 at) { return Make(name, at); }
    engine::BoxCollider2D& BoxOn(engine::GameObject& o, Vec2 size, bool trigger) { return Box(o, size, trigger); }
    engine::Rigidbody2D& BodyOn(engine::GameObject& o, BodyType type) { return Body(o, type); }
    void Run(int steps) { Steps(steps); }
};

struct ReachCase {
    std::string name;
    // Makes the scene's change after the frog has settled; returns what the frog must meet.
    std::function<std::string(PhysicsKinematicReach&, engine::GameObject& frog)> change;
    int enters = 1;
};

TEST_P(PhysicsKinematicReach, MeetsWhatChangedAroundIt) {
    auto& frog = Make("frog", {0, 0});
    Body(frog, BodyType::Kinematic).SetFullKinematicContacts(true);
    Circle(frog, 0.3f);
    auto& log = frog.AddComponent<ContactLog>();
    auto& far = Make("far", {0, 3});  // something still for the frog to keep in view
    Box(far, {1, 1});
    Steps(5);
    ASSERT_TRUE(log.seen.empty());
    std::string met = GetParam().change(*this, frog);
    Steps(5);
    ASSERT_EQ(static_cast<int>(log.seen.size()), GetParam().enters);
    for (const auto& seen : log.seen) EXPECT_EQ(seen.other, met);
}

INSTANTIATE_TEST_SUITE_P(
    StillWorldChanges, PhysicsKinematicReach,
    ::testing::Values(ReachCase{"a_trigger_made_on_it",
                                [](PhysicsKinematicReach& scene, engine::GameObject&) {
                                    scene.BoxOn(scene.MakeAt("coin", {0.2f, 0}), {0.3f, 0.3f}, true);
                                    return std::string("coin");
                                }},
                      ReachCase{"a_still_piece_moved_onto_it",
                                [](PhysicsKinematicReach&, engine::GameObject&) {
                                    engine::GameObject* far = engine::FindObject("far");
                                    far->transform().SetPosition({0, 0.5f, 0});
                                    return std::string("far");
                                }},
                      ReachCase{
                          "a_near_piece_grown_onto_it",
                          [](PhysicsKinematicReach&, engine::GameObject&) {
                              engine::FindObject("far")->GetComponent<engine::BoxCollider2D>()->SetSize({1, 5.8f});
                              return std::string("far");
                          }},
                      ReachCase{"a_static_body_placed_onto_it",
                                [](PhysicsKinematicReach& scene, engine::GameObject&) {
                                    auto& gate = scene.MakeAt("gate", {5, 0});
                                    scene.BodyOn(gate, BodyType::Static);
                                    scene.BoxOn(gate, {0.5f, 0.5f}, false);
                                    scene.Run(2);
                                    gate.transform().SetPosition({0.3f, 0, 0});
                                    return std::string("gate");
                                }},
                      ReachCase{"it_jumps_far_onto_a_piece",
                                [](PhysicsKinematicReach& scene, engine::GameObject& frog) {
                                    scene.BoxOn(scene.MakeAt("ledge", {20, 20}), {1, 1}, false);
                                    scene.Run(2);
                                    frog.transform().SetPosition({20, 20.4f, 0});
                                    return std::string("ledge");
                                }},
                      ReachCase{"a_touching_piece_switched_off_and_on",
                                [](PhysicsKinematicReach& scene, engine::GameObject&) {
                                    auto& box = scene.BoxOn(scene.MakeAt("door", {0.4f, 0}), {0.5f, 0.5f}, false);
                                    scene.Run(3);
                                    box.SetEnabled(false);
                                    scene.Run(2);
                                    box.SetEnabled(true);
                                    return std::string("door");
                                },
                                2}),
    [](const auto& each) { return each.param.name; });

TEST_F(PhysicsTest, AKinematicBodyCreepingUpOnAPieceMeetsItWhereTheyTouch) {
    // Step by step the frog closes in on a round post along the diagonal (their boxes meet
    // well before they do), goes through and comes back: each meeting is found on the step
    // the shapes first overlap, not sooner and not later.
    auto& frog = Make("frog", {0, 0});
    Body(frog, BodyType::Kinematic).SetFullKinematicContacts(true);
    Circle(frog, 0.3f);
    auto& log = frog.AddComponent<ContactLog>();
    auto& post = Make("post", {2, 2});
    Circle(post, 0.5f);
    std::vector<float> metAt;
    auto walk = [&](float from, float to) {
        const float stride = 0.013f;
        int n = static_cast<int>(std::fabs(to - from) / stride);
        for (int i = 1; i <= n; ++i) {
            float d = from + (to > from ? stride : -stride) * static_cast<float>(i);
            frog.transform().SetPosition({d, d, 0});
            size_t before = log.seen.size();
            Steps(1);
            if (log.seen.size() > before) metAt.push_back(d);
        }
    };
    walk(0, 3.5f);
    walk(3.5f, 0);
    ASSERT_EQ(metAt.size(), 2u);
    // Touching once the centres are within 0.8: 0.8 / sqrt(2) along each axis.
    const float reach = 0.8f / std::sqrt(2.0f);
    EXPECT_GE(metAt[0], 2 - reach);
    EXPECT_LT(metAt[0], 2 - reach + 0.013f);
    EXPECT_LE(metAt[1], 2 + reach);
    EXPECT_GT(metAt[1], 2 + reach - 0.013f);
}

}  // namespace
