/*
 * Records where the object has been in a ring of timed points and draws them as a ribbon. The late
 * update expires old points and adds at most one new one; Draw walks the ring from oldest to
 * newest, adds the object's present position while emitting, and passes the triangles built by
 * BuildStrip to the context. Both rely on head and count, and slots outside that span hold stale
 * data.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"

namespace engine {

void TrailRenderer::Clear() {
    head = 0;
    count = 0;
}

void TrailRenderer::OnLateUpdate() {
    // A changed maxPoints discards the trail, because head and count only fit the old size. The
    // floor of 2 keeps the modulo by points.size() off zero.
    if (points.size() != static_cast<size_t>(std::max(maxPoints, 2))) {
        points.assign(static_cast<size_t>(std::max(maxPoints, 2)), Point{});
        Clear();
    }
    double now = Time::Now();
    // Points sit in order of birth, so the first one young enough ends the search.
    while (count > 0 && now - At(0).born > static_cast<double>(time)) {
        head = (head + 1) % static_cast<int>(points.size());
        --count;
    }
    if (!emitting) return;
    Vec2 here = transform().Position().XY();
    if (count > 0 && Vec2::Distance(At(count - 1).position, here) < minVertexDistance) return;
    if (count == static_cast<int>(points.size())) {  // full: drop the oldest
        head = (head + 1) % count;
        --count;
    }
    // With 5 slots, head 3 and count 4, the new point wraps round to slot 2.
    points[static_cast<size_t>((head + count) % static_cast<int>(points.size()))] = {here, now};
    ++count;
}

void TrailRenderer::Draw(RenderContext& context) {
    int n = count + (emitting ? 1 : 0);
    if (n < 2 || time <= 0) return;
    pts.resize(static_cast<size_t>(n));
    widths.resize(static_cast<size_t>(n));
    colors.resize(static_cast<size_t>(n));
    double now = Time::Now();
    for (int i = 0; i < n; ++i) {
        bool live = i == count;  // the object itself closes the ribbon
        Vec2 p = live ? transform().Position().XY() : At(i).position;
        float age = live ? 0.0f : static_cast<float>((now - At(i).born) / static_cast<double>(time));
        float u = mathf::Clamp01(age);  // 0 at the head, 1 at the tail
        pts[static_cast<size_t>(i)] = p;
        // BuildStrip gets half widths: with the default sizes, a point halfway through its life
        // has width 0.15 and passes 0.075.
        widths[static_cast<size_t>(i)] = mathf::Lerp(startWidth, endWidth, u) * 0.5f;
        colors[static_cast<size_t>(i)] = Color::Lerp(startColor, endColor, u);
    }
    vertexBuffer.clear();
    indexBuffer.clear();
    BuildStrip(pts.data(), widths.data(), colors.data(), n, vertexBuffer, indexBuffer);
    context.DrawTriangles(vertexBuffer.data(), static_cast<int>(vertexBuffer.size()), indexBuffer.data(),
                          static_cast<int>(indexBuffer.size()), nullptr);
}

}  // namespace engine
