#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

class b2Fixture;

namespace engine {

class Collider;
class PhysicsWorld;

/// The colliders of one region of the world held still for a burst of circle queries within
/// one update, such as a look-ahead sampling hundreds of points along candidate paths. It
/// answers exactly what `PhysicsWorld::OverlapCircleAll` would (in another order), from a flat
/// grid in place of the world's tree; a circle reaching outside the region is asked of the
/// world. It goes stale as soon as anything moves: capture, query, and capture again next time.
/// The grid is sorted on the first query, so a capture that only asks what it holds is cheap.
class OverlapSnapshot {
public:
    /// Takes in every collider (triggers too) that may touch the rectangle `min`..`max`.
    void Capture(PhysicsWorld& world, Vec2 min, Vec2 max);
    /// Every collider overlapping the circle, appended to `out`; returns how many were added.
    int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out) const;
    /// Pieces (one per child shape of a fixture) held.
    size_t Pieces() const { return pieces.size(); }
    /// The collider of piece `i` (a collider of several pieces is named once for each): a
    /// circle inside the region can only meet colliders named here.
    Collider* PieceCollider(size_t i) const;
    /// For a burst of small circles within one box: the pieces whose bounds meet the box
    /// `lo`..`hi` (appended to `out`), or false, with nothing added, when the box reaches
    /// outside the region. Each circle inside the box then meets exactly the colliders of the
    /// pieces among them that `Touches` it, as OverlapCircleAll would tell.
    bool PiecesMeeting(Vec2 lo, Vec2 hi, std::vector<uint32_t>& out) const;
    bool Touches(uint32_t piece, Vec2 center, float radius) const;

private:
    struct Piece {
        Vec2 lo, hi;  // the child shape's bounds in the world
        b2Fixture* fixture;
        int child;
    };
    static constexpr float CELL = 1.0f;  // world units per grid cell

    PhysicsWorld* world = nullptr;
    Vec2 origin, limit;
    int columns = 0, rows = 0;
    std::vector<b2Fixture*> gathered;
    std::vector<Piece> pieces;
    // The grid, sorted on demand from the pieces.
    mutable bool sorted = false;
    mutable std::vector<uint32_t> cellStart;  // pieces of cell i: cellPieces[cellStart[i] .. cellStart[i + 1])
    mutable std::vector<uint32_t> cellPieces;
    mutable std::vector<uint32_t> cursor;  // where each cell's next piece goes while sorting
    // A piece spanning several cells is met once per query: its stamp is the query's number.
    mutable std::vector<uint32_t> seenAt;
    mutable uint32_t queries = 0;

    int Column(float x) const;
    int Row(float y) const;
    void Sort() const;
    bool Inside(Vec2 lo, Vec2 hi) const;
    /// Each piece whose bounds meet the box, once.
    template <class Visit>
    void VisitPieces(Vec2 lo, Vec2 hi, Visit&& visit) const;
};

}  // namespace engine
