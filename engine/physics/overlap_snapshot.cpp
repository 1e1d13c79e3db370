/*
 * Answers many circle and box queries over one region without going back to the physics world for
 * each. Capture records the bounds of every shape child found there; the first query that walks
 * the grid sorts these pieces into cells, and later ones visit only the cells they cover. Bounds
 * date from Capture while fixtures and body transforms are read at query time, so fixtures must
 * outlive the snapshot's use and bodies must stay put until the next Capture. Circles reaching
 * outside the region go to the world itself.
 */
#include "engine/physics/overlap_snapshot.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {
class GatherFixtures : public b2QueryCallback {
public:
    explicit GatherFixtures(std::vector<b2Fixture*>& into) : out(into) {}
    bool ReportFixture(b2Fixture* f) override {
        out.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out;
};
// Clamping t keeps the nearest point on the segment: for a (0,0), b (4,0) and p (6,1), t is 1.5,
// clamped to 1, so the nearest point is b and the result 5. A segment of zero length is measured
// as the point a.
float SegmentDistanceSquared(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 ab = b - a;
    float length2 = b2Dot(ab, ab);
    float t = length2 > 0 ? std::clamp(b2Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    b2Vec2 nearest = a + t * ab;
    return b2DistanceSquared(p, nearest);
}

/// Whether a circle touches one child shape, as the world's test decides it (shapes with a
/// skin count it; contact within a hair counts), worked out directly: the general distance
/// routine it replaces dominated a look-ahead's cost.
bool CircleTouches(const b2Shape& shape, int child, const b2Transform& placed, b2Vec2 centre, float radius) {
    constexpr float HAIR = 10.0f * b2_epsilon;
    float reach = radius + shape.m_radius + HAIR;
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            return b2DistanceSquared(centre, b2Mul(placed, circle.m_p)) < reach * reach;
        }
        case b2Shape::e_polygon: {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            // Moving the one centre into the body's space spares moving every vertex; a turn and a
            // shift leave distances unchanged.
            b2Vec2 p = b2MulT(placed, centre);
            bool inside = true;
            float nearest2 = b2_maxFloat;
            for (int i = 0; i < polygon.m_count; ++i) {
                const b2Vec2& a = polygon.m_vertices[i];
                const b2Vec2& b = polygon.m_vertices[i + 1 < polygon.m_count ? i + 1 : 0];
                // Being in front of any edge means outside. The flag is needed because a centre
                // deep inside can be far from every edge: in the middle of a 10 by 10 box the
                // nearest edge is 5 away, yet a circle of radius 1 overlaps.
                if (b2Dot(polygon.m_normals[i], p - a) > 0) inside = false;
                nearest2 = std::min(nearest2, SegmentDistanceSquared(p, a, b));
            }
            return inside || nearest2 < reach * reach;
        }
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            b2Vec2 p = b2MulT(placed, centre);
            return SegmentDistanceSquared(p, edge.m_vertex1, edge.m_vertex2) < reach * reach;
        }
        case b2Shape::e_chain: {
            b2EdgeShape edge;
            static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, child);
            return CircleTouches(edge, 0, placed, centre, radius);
        }
        default: return false;
    }
}
}  // namespace

// Places are measured from the region's corner, so only points inside it are asked about:
// truncation is the floor there, and far cheaper than calling it.
int OverlapSnapshot::Column(float x) const {
    float cell = (x - origin.x) * (1 / CELL);
    // With 4 columns, 2.7 gives 2, -0.4 gives 0 and 4.0 gives 3, so a point on the far border
    // still lands in a cell.
    return cell <= 0 ? 0 : std::min(static_cast<int>(cell), columns - 1);
}

int OverlapSnapshot::Row(float y) const {
    float cell = (y - origin.y) * (1 / CELL);
    return cell <= 0 ? 0 : std::min(static_cast<int>(cell), rows - 1);
}

void OverlapSnapshot::Capture(PhysicsWorld& w, Vec2 min, Vec2 max) {
    world = &w;
    // Applies queued collider changes first, so the bounds below are current.
    w.Sync();
    origin = {std::min(min.x, max.x), std::min(min.y, max.y)};
    limit = {std::max(min.x, max.x), std::max(min.y, max.y)};
    // At least one column and row, so a region of no width or height still has a cell.
    columns = std::max(1, static_cast<int>(std::ceil((limit.x - origin.x) / CELL)));
    rows = std::max(1, static_cast<int>(std::ceil((limit.y - origin.y) / CELL)));

    gathered.clear();
    GatherFixtures gather(gathered);
    b2AABB region{ToB2(origin), ToB2(limit)};
    w.Internals().world.QueryAABB(&gather, region);
    pieces.clear();
    for (b2Fixture* f : gathered) {
        const b2Shape& shape = *f->GetShape();
        const b2Transform& placed = f->GetBody()->GetTransform();
        for (int k = 0; k < shape.GetChildCount(); ++k) {
            b2AABB box;
            shape.ComputeAABB(&box, placed, k);
            pieces.push_back({FromB2(box.lowerBound), FromB2(box.upperBound), f, k});
        }
    }
    sorted = false;
    queries = 0;
}

Collider* OverlapSnapshot::PieceCollider(size_t i) const { return ColliderOf(pieces[i].fixture); }

void OverlapSnapshot::Sort() const {
    // Counting sort of the pieces into the cells they cover.
    size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    // Counts go one slot late so that the running sum turns them into starts: cells holding 2, 0
    // and 1 pieces give 0,2,0,1 and then 0,2,2,3. Cell i owns the slots from cellStart[i] up to
    // cellStart[i + 1].
    cellStart.assign(cells + 1, 0);
    auto forEachCell = [this](const Piece& p, auto&& visit) {
        // Without this, clamping would file a piece lying outside the region under a border cell.
        if (p.hi.x < origin.x || p.lo.x > limit.x || p.hi.y < origin.y || p.lo.y > limit.y) return;
        for (int r = Row(p.lo.y); r <= Row(p.hi.y); ++r) {
            for (int c = Column(p.lo.x); c <= Column(p.hi.x); ++c) visit(static_cast<size_t>(r) * columns + c);
        }
    };
    for (const Piece& p : pieces) forEachCell(p, [this](size_t cell) { ++cellStart[cell + 1]; });
    for (size_t i = 0; i < cells; ++i) cellStart[i + 1] += cellStart[i];
    cellPieces.resize(cellStart[cells]);
    // A separate copy advances during filling, because queries still need the starts.
    cursor.assign(cellStart.begin(), cellStart.end() - 1);
    for (uint32_t i = 0; i < pieces.size(); ++i) {
        forEachCell(pieces[i], [this, i](size_t cell) { cellPieces[cursor[cell]++] = i; });
    }
    seenAt.assign(pieces.size(), 0);
    sorted = true;
}

template <class Visit>
void OverlapSnapshot::VisitPieces(Vec2 lo, Vec2 hi, Visit&& visit) const {
    if (!sorted) Sort();
    if (++queries == 0) {  // the stamps wrapped: start them afresh
        std::fill(seenAt.begin(), seenAt.end(), 0);
        queries = 1;
    }
    int firstColumn = Column(lo.x), lastColumn = Column(hi.x), lastRow = Row(hi.y);
    for (int row = Row(lo.y); row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            size_t cell = static_cast<size_t>(row) * columns + column;
            for (uint32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
                uint32_t index = cellPieces[k];
                // A piece spanning several cells is met once in each; the stamp lets only the
                // first meeting through. Query numbers start at 1, so a stamp of 0 means not seen
                // yet.
                if (seenAt[index] == queries) continue;
                seenAt[index] = queries;
                const Piece& p = pieces[index];
                if (p.hi.x < lo.x || p.lo.x > hi.x || p.hi.y < lo.y || p.lo.y > hi.y) continue;
                visit(index, p);
            }
        }
    }
}

bool OverlapSnapshot::Inside(Vec2 lo, Vec2 hi) const {
    // False before the first Capture, when there is no world.
    return world && !(lo.x < origin.x || lo.y < origin.y || hi.x > limit.x || hi.y > limit.y);
}

bool OverlapSnapshot::PiecesMeeting(Vec2 lo, Vec2 hi, std::vector<uint32_t>& out) const {
    // False means the snapshot can't answer for this box, which differs from true with nothing
    // added.
    if (!Inside(lo, hi)) return false;
    VisitPieces(lo, hi, [&out](uint32_t index, const Piece&) { out.push_back(index); });
    return true;
}

bool OverlapSnapshot::Touches(uint32_t piece, Vec2 center, float radius) const {
    // The same bounds test and shape test OverlapCircleAll makes, with its smallest radius.
    float r = std::max(radius, 1e-4f);
    Vec2 lo = center - Vec2{r, r}, hi = center + Vec2{r, r};
    const Piece& p = pieces[piece];
    if (p.hi.x < lo.x || p.lo.x > hi.x || p.hi.y < lo.y || p.lo.y > hi.y) return false;
    return CircleTouches(*p.fixture->GetShape(), p.child, p.fixture->GetBody()->GetTransform(), ToB2(center), r);
}

int OverlapSnapshot::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out) const {
    // Written this way round, the test turns away NaN as well as negative radii.
    if (!world || !(radius >= 0)) return 0;
    float r = std::max(radius, 1e-4f);
    Vec2 lo = center - Vec2{r, r}, hi = center + Vec2{r, r};
    if (!Inside(lo, hi)) return world->OverlapCircleAll(center, radius, out);
    b2Vec2 centre = ToB2(center);
    size_t before = out.size();
    VisitPieces(lo, hi, [&](uint32_t, const Piece& p) {
        Collider* c = ColliderOf(p.fixture);
        // One collider can own several pieces but is reported once. The search starts at the
        // entries this call added, so whatever the caller already had in the list neither blocks a
        // hit nor counts in the return value.
        if (std::find(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(), c) != out.end()) return;
        if (CircleTouches(*p.fixture->GetShape(), p.child, p.fixture->GetBody()->GetTransform(), centre, r)) {
            out.push_back(c);
        }
    });
    return static_cast<int>(out.size() - before);
}

}  // namespace engine
