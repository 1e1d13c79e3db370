// Shape and ray queries against the world as game code last placed it.
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// Box2D hands over fixtures whose bounding boxes meet the query box, so each still needs an exact
// shape test. Colliders that pass are appended to the caller's list; returning true goes on, false
// ends the query.
class CircleQuery : public b2QueryCallback {
public:
    CircleQuery(const b2CircleShape& c, bool triggers, std::vector<Collider*>& hits, bool firstOnly)
        : circle(c), includeTriggers(triggers), out(hits), stopAtFirst(firstOnly) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor() && !includeTriggers) return true;
        Collider* c = ColliderOf(f);
        // A collider built from several fixtures is listed once. The search begins at this query's
        // first entry, so a collider the caller's list already held is added again.
        if (std::find(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), c) != out.end()) return true;
        b2Transform identity;
        identity.SetIdentity();
        for (int k = 0; k < f->GetShape()->GetChildCount(); ++k) {
            // The circle's centre is already in world space, hence the identity transform for it.
            if (b2TestOverlap(&circle, 0, f->GetShape(), k, identity, f->GetBody()->GetTransform())) {
                out.push_back(c);
                return !stopAtFirst;
            }
        }
        return true;
    }

private:
    const b2CircleShape& circle;
    bool includeTriggers;
    std::vector<Collider*>& out;
    // Must stay declared after out, since members initialise in declaration order and this reads
    // its size.
    size_t start = out.size();
    bool stopAtFirst;
};

class NearestRay : public b2RayCastCallback {
public:
    explicit NearestRay(bool triggers) : includeTriggers(triggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (f->IsSensor() && !includeTriggers) return -1.0f;  // pass through
        // Fixtures arrive in no order of distance, but each accepted hit shortens the ray, so the
        // last one stored is the nearest.
        hit = f;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;  // only nearer hits from now on
    }
    bool includeTriggers;
    b2Fixture* hit = nullptr;
    b2Vec2 hitPoint, hitNormal;
    float hitFraction = 1;
};

}  // namespace

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out, bool includeTriggers) {
    // Written as a negation so that NaN is turned away along with negative radii; zero passes and
    // is raised to 1e-4 below.
    if (!(radius >= 0)) return 0;
    Sync();
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = std::max(radius, 1e-4f);
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{circle.m_radius, circle.m_radius});
    box.upperBound = ToB2(center + Vec2{circle.m_radius, circle.m_radius});
    size_t before = out.size();
    CircleQuery query(circle, includeTriggers, out, false);
    impl->world.QueryAABB(&query, box);
    return static_cast<int>(out.size() - before);
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, bool includeTriggers) {
    if (!(radius >= 0)) return nullptr;
    Sync();
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = std::max(radius, 1e-4f);
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{circle.m_radius, circle.m_radius});
    box.upperBound = ToB2(center + Vec2{circle.m_radius, circle.m_radius});
    std::vector<Collider*> found;
    // Stops at the first overlap the broad phase happens to report, which need not be the one
    // closest to the centre.
    CircleQuery query(circle, includeTriggers, found, true);
    impl->world.QueryAABB(&query, box);
    return found.empty() ? nullptr : found.front();
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) {
    RaycastHit2D result;
    Vec2 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(distance > 0)) return result;
    Sync();
    NearestRay ray(includeTriggers);
    impl->world.RayCast(&ray, ToB2(origin), ToB2(origin + dir * distance));
    if (!ray.hit) return result;
    result.collider = ColliderOf(ray.hit);
    result.point = FromB2(ray.hitPoint);
    result.normal = FromB2(ray.hitNormal);
    // The fraction is of the whole cast and dir has unit length: 0.25 of a distance of 10 gives
    // 2.5.
    result.distance = ray.hitFraction * distance;
    return result;
}

}  // namespace engine
