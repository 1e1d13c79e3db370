/*
 * Turns one collider outline into Box2D shapes in body space. BuildShapes chooses by kind: a
 * circle is scaled and emitted directly, while the other kinds first go through Placed, which
 * transforms and thins their points, and then to a builder of their own. Polygons stay whole when
 * they are convex and have few enough corners; otherwise Triangulate cuts them up. Every shape is
 * a local of its builder, passed to emit by reference, so the callback has to use or clone it
 * before it returns.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Box2D merges points closer than half its linear slop and rejects what is left degenerate
// with an assertion; points this close are dropped here first so bad content cannot crash.
constexpr float WELD_DISTANCE = 0.01f;
// In squared body-space units. It is tested on the whole outline and again on each triangle: a
// sliver 0.1 long and 0.0001 high has area 5e-6 and is dropped.
constexpr float MIN_AREA = 1e-5f;
constexpr float MIN_RADIUS = 0.001f;

// Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn, zero when the
// points are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones. Callers use
// the sign to fix the winding and the magnitude to reject flat outlines.
float SignedArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Welding happens after the transform because WELD_DISTANCE is a body-space length: points well
// apart in the outline can fall together under a small scale.
std::vector<Vec2> Placed(const std::vector<Vec2>& points, const Affine& frame, bool closed) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) {
        Vec2 q = frame.Apply(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        // Measured from the last point kept, not the last one read, so a run of tiny steps is
        // thinned out instead of vanishing whole.
        if (!out.empty() && Vec2::Distance(out.back(), q) < WELD_DISTANCE) continue;
        out.push_back(q);
    }
    while (closed && out.size() > 1 && Vec2::Distance(out.front(), out.back()) < WELD_DISTANCE) out.pop_back();
    return out;
}

// Expects counter-clockwise order. A corner in line with its neighbours gives 0 and counts as not
// convex, so a square with an extra point halfway along a side is triangulated.
bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    }
    return true;
}

// count must not exceed b2_maxPolygonVertices, the size of the fixed array below. False means the
// piece was too thin or small and nothing was emitted.
bool EmitConvex(const Vec2* p, int count, const std::function<void(const b2Shape&)>& emit) {
    std::vector<Vec2> piece(p, p + count);
    if (std::fabs(SignedArea(piece)) < MIN_AREA) return false;
    // Placed spaced out neighbours on the outline, but a triangle's side may be a diagonal between
    // two points that were never compared.
    for (int i = 0; i < count; ++i) {
        if (Vec2::Distance(p[i], p[(i + 1) % count]) < WELD_DISTANCE) return false;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) v[i] = {p[i].x, p[i].y};
    b2PolygonShape shape;
    shape.Set(v, count);
    emit(shape);
    return true;
}

bool BuildPolygon(std::vector<Vec2> p, const std::function<void(const b2Shape&)>& emit, std::string& problem) {
    if (p.size() < 3 || std::fabs(SignedArea(p)) < MIN_AREA) {
        problem = "polygon has no area";
        return false;
    }
    // IsConvex and Triangulate both read a positive turn as convex, so the order must be
    // counter-clockwise from here on.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(p)) {
        if (EmitConvex(p.data(), static_cast<int>(p.size()), emit)) return true;
    }
    std::vector<int> triangles;
    Triangulate(p, triangles);
    int made = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec2 t[3] = {p[static_cast<size_t>(triangles[i])], p[static_cast<size_t>(triangles[i + 1])],
                     p[static_cast<size_t>(triangles[i + 2])]};
        // Slivers are skipped without failing the polygon; one usable triangle is enough for
        // success.
        if (EmitConvex(t, 3, emit)) ++made;
    }
    if (made == 0) problem = "polygon could not be split into pieces";
    return made > 0;
}

// The result is a hollow outline, not a filled area, so concave input needs no splitting and the
// vertex limit of polygons does not apply.
bool BuildLoop(std::vector<Vec2> p, const std::function<void(const b2Shape&)>& emit, std::string& problem) {
    if (p.size() < 3 || std::fabs(SignedArea(p)) < MIN_AREA) {
        problem = "closed path needs three distinct points around an area";
        return false;
    }
    // Edges are solid on their right: a counter-clockwise outline faces outward.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<b2Vec2> v;
    v.reserve(p.size());
    for (Vec2 q : p) v.push_back({q.x, q.y});
    b2ChainShape chain;
    // The chain copies the points into memory it frees when it goes out of scope, after emit has
    // returned.
    chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
    emit(chain);
    return true;
}

// n points give n - 1 edges, each emitted as its own shape: three points make two edges.
bool BuildChain(const std::vector<Vec2>& p, const std::function<void(const b2Shape&)>& emit, std::string& problem) {
    if (p.size() < 2) {
        problem = "path needs two distinct points";
        return false;
    }
    // Separate two-sided edges, so an open path stops bodies from either side.
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided({p[i].x, p[i].y}, {p[i + 1].x, p[i + 1].y});
        emit(edge);
    }
    return true;
}

}  // namespace

bool BuildShapes(const ColliderShape& piece, const Affine& frame, const std::function<void(const b2Shape&)>& emit,
                 std::string& problem) {
    switch (piece.kind) {
        case ColliderShape::Kind::Circle: {
            // A Box2D circle cannot become an ellipse, so the larger axis scale wins: radius 0.5
            // under a 2 by 1 scale becomes 1.
            float scale = std::max(Vec2{frame.a, frame.b}.Length(), Vec2{frame.c, frame.d}.Length());
            float radius = piece.radius * scale;
            Vec2 center = frame.Apply(piece.center);
            // Written as a negated comparison so that a NaN radius, for which every ordering test
            // is false, is rejected too.
            if (!(radius >= MIN_RADIUS) || !std::isfinite(radius) || !std::isfinite(center.x) ||
                !std::isfinite(center.y)) {
                problem = "circle radius is too small";
                return false;
            }
            b2CircleShape circle;
            circle.m_p = {center.x, center.y};
            circle.m_radius = radius;
            emit(circle);
            return true;
        }
        // Closed kinds lose end points that coincide with the start, since their last edge is
        // implied. A chain keeps such a point, because there it is what draws the closing edge.
        case ColliderShape::Kind::Polygon: return BuildPolygon(Placed(piece.points, frame, true), emit, problem);
        case ColliderShape::Kind::Loop: return BuildLoop(Placed(piece.points, frame, true), emit, problem);
        case ColliderShape::Kind::Chain: return BuildChain(Placed(piece.points, frame, false), emit, problem);
    }
    return false;
}

// Needs counter-clockwise input; n corners give n - 2 triangles when every cut succeeds. For a
// square 0, 1, 2, 3 the first ear is (3, 0, 1) and the remaining ring gives (1, 2, 3).
void Triangulate(const std::vector<Vec2>& points, std::vector<int>& triangles) {
    triangles.clear();
    std::vector<int> ring(points.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    auto at = [&](size_t k) { return points[static_cast<size_t>(ring[k % ring.size()])]; };
    // Corners tried since the last cut. Two full rounds without an ear end the loop, so an outline
    // that crosses itself cannot hang it.
    size_t guard = 0;
    size_t i = 0;
    // Ear clipping: cut off a convex corner that holds no other point, until a triangle is left.
    while (ring.size() > 3 && guard < ring.size() * 2) {
        size_t prev = (i + ring.size() - 1) % ring.size(), next = (i + 1) % ring.size();
        Vec2 a = at(prev), b = at(i), c = at(next);
        bool ear = Cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < ring.size(); ++k) {
            if (k == prev || k == i || k == next) continue;
            Vec2 p = at(k);
            // Points on the border count as inside, which keeps a cut from running through another
            // corner.
            if (Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0) ear = false;
        }
        if (ear) {
            triangles.insert(triangles.end(), {ring[prev], ring[i], ring[next]});
            // After the erase, i already names the following corner; it only has to wrap when the
            // last one was removed.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            guard = 0;
            if (i >= ring.size()) i = 0;
        } else {
            i = (i + 1) % ring.size();
            ++guard;
        }
    }
    if (ring.size() == 3) triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
}

}  // namespace engine
