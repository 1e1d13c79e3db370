/*
 * Checks a captured copy of the physics world against the world itself: for random circles both
 * must name the same colliders. Capture takes a region, and a circle reaching outside it is
 * answered by the live world instead. Colliders are stored as pieces, and one collider may have
 * several. No frame runs between a capture and its queries, so both sides describe the same
 * moment.
 */
#include "engine/physics/overlap_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Vec2;

// Sorts by address, only to make the order of hits irrelevant. Duplicates are kept, so a collider
// reported twice still fails the comparison.
std::vector<Collider*> Sorted(std::vector<Collider*> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class OverlapSnapshotTest : public PhysicsTest {
protected:
    void SetUp() override {
        // Every kind of shape, a trigger, a body with a collider on a child, a turned and
        // mirrored piece, a wide wall spanning many cells and a multi-segment path.
        Box(Make("box", {0, 0}), {1, 1});
        Circle(Make("coin", {3, 1}), 0.4f, true);
        auto& turned = Make("turned", {-2, 3});
        turned.transform().SetLocalRotation(30);
        turned.transform().SetLocalScale({-1.5f, 1, 1});
        // The corner at (0, 0.2) cuts a notch into the outline, so it is concave, and the negative
        // x scale above reverses its winding.
        turned.AddComponent<engine::PolygonCollider2D>().SetPoints(
            {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.2f}, {0.5f, 0.6f}, {-0.5f, 0.6f}});
        Box(Make("wall", {0, 6}), {9, 0.3f});
        Make("path", {0, -3})
            .AddComponent<engine::EdgeCollider2D>()
            .SetPoints({{-4, 0}, {-2, 1}, {0, -0.5f}, {2, 1}, {4, 0}});
        auto& body = Make("body", {2, 4});
        Body(body);
        Circle(Make("limb", {2.6f, 4}, &body), 0.3f);
        engine.Frame(STEP);
    }
};

TEST_F(OverlapSnapshotTest, FindsWhatTheWorldFindsInsideAndAtTheEdgesOfItsRegion) {
    engine::OverlapSnapshot snapshot;
    snapshot.Capture(World(), {-5, -5}, {5, 7});
    // The scene has six colliders, so seven pieces means at least one of them was split.
    EXPECT_GE(snapshot.Pieces(), 7u);
    // A fixed seed, so a failing circle comes up again on the next run.
    std::mt19937 random(7);
    // Centres reach one unit past the region on each side, which mixes circles inside it, across
    // its edge and wholly outside.
    std::uniform_real_distribution<float> x(-6, 6), y(-6, 8), r(0.01f, 1.2f);
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        Vec2 at{x(random), y(random)};
        float radius = r(random);
        std::vector<Collider*> fromWorld, fromSnapshot{nullptr};  // a caller's entry is kept
        World().OverlapCircleAll(at, radius, fromWorld);
        // Must append to the list and return only the number added, leaving the null entry in
        // front alone.
        int added = snapshot.OverlapCircleAll(at, radius, fromSnapshot);
        ASSERT_EQ(added, static_cast<int>(fromWorld.size())) << at.x << "," << at.y << " r " << radius;
        ASSERT_EQ(fromSnapshot.front(), nullptr);
        fromSnapshot.erase(fromSnapshot.begin());
        ASSERT_EQ(Sorted(fromSnapshot), Sorted(fromWorld)) << at.x << "," << at.y << " r " << radius;
        // What it names as held covers whatever a circle inside the region meets.
        const bool inside = at.x - radius >= -5 && at.x + radius <= 5 && at.y - radius >= -5 && at.y + radius <= 7;
        // Circles that cross the edge are left out, because the world may name colliders the
        // snapshot does not hold. At x 4.6 with radius 0.5 the circle reaches 5.1, past the edge
        // at 5.
        for (Collider* c : inside ? fromSnapshot : std::vector<Collider*>{}) {
            bool named = false;
            for (size_t k = 0; k < snapshot.Pieces() && !named; ++k) named = snapshot.PieceCollider(k) == c;
            ASSERT_TRUE(named) << at.x << "," << at.y << " r " << radius;
        }
        hits += added;
    }
    EXPECT_GT(hits, 500);  // the sample met shapes, not only empty space
}

TEST_F(OverlapSnapshotTest, PiecesGatheredForABoxTellEachCircleInItWhatTheWorldFinds) {
    engine::OverlapSnapshot snapshot;
    snapshot.Capture(World(), {-5, -5}, {5, 7});
    std::mt19937 random(11);
    // Centres stop 0.5 short of the region and the half size is at most 0.5, so the box stays
    // inside (4.5 + 0.5 = 5) and PiecesMeeting has to accept it.
    std::uniform_real_distribution<float> x(-4.5f, 4.5f), y(-4.5f, 6.5f), r(0.01f, 0.3f), half(0.05f, 0.5f);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        Vec2 at{x(random), y(random)};
        float reach = half(random);
        std::vector<uint32_t> near;
        ASSERT_TRUE(snapshot.PiecesMeeting(at - Vec2{reach, reach}, at + Vec2{reach, reach}, near));
        // A circle whose bounds stay inside the box.
        float radius = std::min(r(random), reach * 0.5f);
        // Moves the circle off centre, right and down, yet keeps it in the box: reach 0.4 and
        // radius 0.2 shift it by 0.1, so it extends 0.3 from the middle.
        Vec2 centre = at + Vec2{reach - radius, radius - reach} * 0.5f;
        std::vector<Collider*> fromWorld, fromPieces;
        World().OverlapCircleAll(centre, radius, fromWorld);
        for (uint32_t piece : near) {
            Collider* c = snapshot.PieceCollider(piece);
            // PiecesMeeting gives candidates and Touches decides. A collider with several touching
            // pieces is added once, to match the world's list.
            if (snapshot.Touches(piece, centre, radius) &&
                std::find(fromPieces.begin(), fromPieces.end(), c) == fromPieces.end())
                fromPieces.push_back(c);
        }
        ASSERT_EQ(Sorted(fromPieces), Sorted(fromWorld)) << centre.x << "," << centre.y << " r " << radius;
        hits += static_cast<int>(fromWorld.size());
    }
    EXPECT_GT(hits, 100);
    std::vector<uint32_t> none;
    // The box runs from x 4 to 6 across the edge at 5. The false return tells the caller that the
    // pieces cannot answer for it, and the list stays empty.
    EXPECT_FALSE(snapshot.PiecesMeeting({4, 0}, {6, 1}, none)) << "a box reaching outside the region";
    EXPECT_TRUE(none.empty());
}

TEST_F(OverlapSnapshotTest, AnEmptyOrUncapturedSnapshotFindsNothingWrong) {
    engine::OverlapSnapshot none;
    std::vector<Collider*> out;
    // This circle would touch the box at the origin, but a snapshot that never captured has no
    // world to ask.
    EXPECT_EQ(none.OverlapCircleAll({0, 0}, 1, out), 0);
    engine::OverlapSnapshot empty;
    empty.Capture(World(), {20, 20}, {22, 21});
    EXPECT_EQ(empty.Pieces(), 0u);
    EXPECT_EQ(empty.OverlapCircleAll({21, 20.5f}, 0.3f, out), 0);
    EXPECT_EQ(empty.OverlapCircleAll({0, 0}, 0.3f, out), 1);  // outside its region: the world answers
    // A negative radius finds nothing, even where the line above has just found the box.
    EXPECT_EQ(empty.OverlapCircleAll({0, 0}, -1, out), 0);
}

}  // namespace
}  // namespace physics_test
