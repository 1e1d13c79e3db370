/*
 * Checks circle overlaps, ray casts, terrain paths, rejected shapes and world settings against
 * small scenes whose answers can be worked out by hand. Query tests place colliders and ask the
 * world directly, without running a frame, so the queries themselves must pick up new and changed
 * pieces. The tests about motion, settings and bad shapes call Steps first and then look at
 * positions, velocities or log messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::BodyType;
using engine::Collider;
using engine::Vec2;

struct OverlapCase {
    Vec2 center;
    float radius;
    bool includeTriggers;
    const char* expected;  // name of the object found, or "" for none
};

class PhysicsCircleOverlap : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {
protected:
    void SetUp() override {
        Box(Make("box", {0, 0}), {1, 1});          // spans x in [-0.5, 0.5]
        Circle(Make("coin", {5, 0}), 0.5f, true);  // a trigger
        auto& big = Make("scaled", {0, 5});
        big.transform().SetLocalScale({2, 2, 1});  // spans x in [-1, 1]
        Box(big, {1, 1});
        auto& off = Make("offset", {-5, 0});
        Circle(off, 0.5f).SetOffset({0, 2});  // sits at (-5, 2)
    }
};

// A miss becomes an empty string, so one comparison of names covers both hits and misses.
TEST_P(PhysicsCircleOverlap, FindsAndMisses) {
    const OverlapCase& p = GetParam();
    Collider* hit = World().OverlapCircle(p.center, p.radius, p.includeTriggers);
    std::string found = hit ? hit->Object().Name() : "";
    EXPECT_EQ(found, p.expected);
}

// Most cases sit just either side of an edge. The box ends at x = 0.5: a circle of radius 0.5 at
// 0.9 reaches back to 0.4 and hits, at 1.1 it reaches only 0.6 and misses. The scaled box ends at
// 1, so 1.4 hits and 1.6 misses. The tiny circle at the origin shows that lying wholly inside a
// shape counts too. The coin is asked for twice with the same circle, and only includeTriggers
// changes the answer.
INSTANTIATE_TEST_SUITE_P(
    PhysicsCases, PhysicsCircleOverlap,
    ::testing::Values(OverlapCase{{0.9f, 0}, 0.5f, true, "box"}, OverlapCase{{1.1f, 0}, 0.5f, true, ""},
                      OverlapCase{{0, 0}, 0.01f, true, "box"}, OverlapCase{{5.8f, 0}, 0.5f, true, "coin"},
                      OverlapCase{{5.8f, 0}, 0.5f, false, ""}, OverlapCase{{1.4f, 5}, 0.5f, true, "scaled"},
                      OverlapCase{{1.6f, 5}, 0.5f, true, ""}, OverlapCase{{-5, 2}, 0.1f, true, "offset"},
                      OverlapCase{{-5, 0}, 0.4f, true, ""}));

TEST_F(PhysicsTest, OverlapAllListsEachColliderOnceAndSeesMovedPieces) {
    auto& a = Make("a", {0, 0});
    Box(a, {1, 1});
    auto& concave = Make("concave", {1, 0});
    // An L shape: split into several pieces, still one collider.
    concave.AddComponent<engine::PolygonCollider2D>().SetPoints(
        {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
    std::vector<Collider*> hits;
    // The circle's centre is 0.25 from the box's right side at x = 0.5 and 0.25 from the L's left
    // side at x = 1, so a radius of 0.6 reaches both. The count stays 2 however many pieces of the
    // L it touches.
    EXPECT_EQ(World().OverlapCircleAll({0.75f, 0.25f}, 0.6f, hits), 2);
    std::vector<std::string> names;
    for (Collider* c : hits) names.push_back(c->Object().Name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "concave"}));
    // This circle lies within the L's bounding box but is 0.7 from the stem and 1.0 from the foot,
    // so testing only the bounds would report a false hit.
    EXPECT_EQ(World().OverlapCircle({2.2f, 1.5f}, 0.3f), nullptr) << "the notch of the L is empty";

    // A piece without a body moved by game code is found where it now stands.
    a.transform().SetPosition({10, 10, 0});
    EXPECT_EQ(World().OverlapCircle({10, 10}, 0.1f), a.GetComponent<Collider>());
    EXPECT_EQ(World().OverlapCircle({0, 0}, 0.1f), nullptr);
}

// Queries skip the sync while nothing has changed: whatever did change between two queries
// of one frame must still be seen by the second.
TEST_F(PhysicsTest, QueriesInARowSeeEveryChangeBetweenThem) {
    auto& holder = Make("holder", {0, 0});
    auto& piece = Make("piece", {0, 0}, &holder);
    auto& box = Box(piece, {1, 1});
    EXPECT_EQ(World().OverlapCircle({0, 0}, 0.1f), &box);
    // With a width of 1 the box ends at 0.5 and the circle starts at 0.8. The resize below moves
    // the edge to 1, so the same query then hits.
    EXPECT_EQ(World().OverlapCircle({0.9f, 0}, 0.1f), nullptr);
    box.SetSize({2, 1});
    EXPECT_EQ(World().OverlapCircle({0.9f, 0}, 0.1f), &box) << "a resized shape";
    // Only the parent is touched here, so a change check that looked at the collider's own object
    // alone would miss it. The box is now centred on x = 5 and spans 4 to 6.
    holder.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(World().OverlapCircle({5.9f, 0}, 0.1f), &box) << "a moved parent";
    auto& other = Make("other", {-5, 0});
    // Passing false lets the piece keep its local offset of (0, 0), so it lands on its new parent
    // at (-5, 0) instead of staying where it stood.
    piece.SetParent(&other, false);
    EXPECT_EQ(World().OverlapCircle({-5, 0}, 0.1f), &box) << "a new parent";
    piece.SetActive(false);
    EXPECT_EQ(World().OverlapCircle({-5, 0}, 0.1f), nullptr) << "a piece switched off";
    piece.SetActive(true);
    EXPECT_EQ(World().OverlapCircle({-5, 0}, 0.1f), &box) << "and on again";
}

TEST_F(PhysicsTest, RaycastHitsTheNearestSolid) {
    Box(Make("near", {3, 0}), {1, 1});
    Box(Make("far", {6, 0}), {1, 1});
    // A trigger in the ray's path, ahead of both solid boxes; the ray has to pass through it.
    Box(Make("sensor", {1, 0}), {1, 1}, true);
    // The near box is 1 wide and centred on x = 3, so the ray meets its left face at 2.5, with the
    // normal pointing back along the ray.
    engine::RaycastHit2D hit = World().Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Object().Name(), "near");
    EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
    EXPECT_FALSE(World().Raycast({0, 0}, {0, 1}, 10));
    // A length of 2 ends short of the face at 2.5.
    EXPECT_FALSE(World().Raycast({0, 0}, {1, 0}, 2));
}

TEST_F(PhysicsTest, TerrainPathsStopBodiesEvenWhenMirrored) {
    // A closed outline mirrored by its pattern (negative x scale) must still face outward.
    auto& pattern = Make("pattern", {0, 0});
    // The outline is symmetric in x, so mirroring leaves it in the same place and only turns its
    // counter-clockwise winding into a clockwise one.
    pattern.transform().SetLocalScale({-1, 1, 1});
    auto& rock = Make("rock", {0, 0}, &pattern);
    auto& loop = rock.AddComponent<engine::EdgeCollider2D>();
    loop.SetPoints({{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}});
    loop.SetClosed(true);
    // An open ledge stops bodies from above and from below.
    auto& ledge = Make("ledge", {0, 3});
    ledge.AddComponent<engine::EdgeCollider2D>().SetPoints({{-2, 0}, {0, 0.01f}, {2, 0}});

    auto& drop = Make("drop", {0, 2});
    auto& dropBody = Body(drop);
    Circle(drop, 0.2f);
    auto& rise = Make("rise", {1, 2.5f});
    auto& riseBody = Body(rise);
    // Negative gravity scale makes this body fall upwards, into the underside of the ledge.
    riseBody.SetGravityScale(-1);
    Circle(rise, 0.2f);
    // Two seconds of simulated time for both bodies to settle. The outline's top is at 0.5 and the
    // radius is 0.2, which gives 0.7 for drop; the ledge at about 3 less 0.2 gives 2.8 for rise.
    Steps(100);
    EXPECT_NEAR(dropBody.Position().y, 0.7f, 0.05f) << "resting on the mirrored outline";
    EXPECT_NEAR(riseBody.Position().y, 2.8f, 0.05f) << "held under the ledge";
}

TEST_F(PhysicsTest, BadShapesAreReportedAndLeftOut) {
    std::vector<std::string> warnings;
    // The sink writes to a local vector by reference, so it must be replaced before this test
    // returns. The message is a view, and emplace_back makes an owned copy of it.
    auto previous = engine::log::SetSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
    });
    auto& flat = Make("flat_piece", {0, 0});
    // Three points on one line enclose no area.
    flat.AddComponent<engine::PolygonCollider2D>().SetPoints({{0, 0}, {1, 0}, {2, 0}});
    auto& dot = Make("dot_path", {0, 0});
    dot.AddComponent<engine::EdgeCollider2D>().SetPoints({{1, 1}, {1, 1}, {1, 1.0001f}});
    auto& tiny = Make("tiny", {0, 0});
    // A zero scale shrinks the circle to nothing although its own radius is valid.
    tiny.transform().SetLocalScale({0, 0, 1});
    Circle(tiny, 0.5f);
    auto& good = Make("good", {5, 0});
    auto& goodBox = Box(good, {1, 1});
    // More than one step, so that a warning repeated on every step would push the count past
    // three.
    Steps(2);
    // Put back ahead of the checks, since a failing ASSERT leaves the function early.
    engine::log::SetSink(previous);

    EXPECT_TRUE(goodBox.IsInWorld());
    EXPECT_FALSE(flat.GetComponent<Collider>()->IsInWorld());
    EXPECT_FALSE(dot.GetComponent<Collider>()->IsInWorld());
    EXPECT_FALSE(tiny.GetComponent<Collider>()->IsInWorld());
    ASSERT_EQ(warnings.size(), 3u) << "one message per bad piece, not one per step";
    auto mentions = [&](const char* name) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(name) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("flat_piece"));
    EXPECT_TRUE(mentions("dot_path"));
    EXPECT_TRUE(mentions("tiny"));
    EXPECT_EQ(World().OverlapCircle({0.5f, 0}, 0.1f), nullptr);
}

TEST_F(PhysicsTest, SettingsAreData) {
    engine::PhysicsSettings s;
    s.gravity = {0, -20};
    World().SetSettings(s);
    auto& o = Make("frog", {0, 0});
    auto& rb = Body(o);
    Circle(o, 0.3f);
    Steps(1);
    // One step from rest adds gravity times the step length: -20 * 0.02 = -0.4.
    EXPECT_NEAR(rb.Velocity().y, -20 * 0.02f, 1e-4f);
    World().SetGravity({0, 0});
    Vec2 v = rb.Velocity();
    Steps(5);
    // Exact equality is meant: without gravity, five steps must leave the velocity untouched.
    EXPECT_EQ(rb.Velocity(), v);
}

}  // namespace
}  // namespace physics_test
