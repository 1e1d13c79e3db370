/*
 * Turns a polyline into a strip of triangles. Draw maps the stored positions to world space, fills
 * scratch arrays of points, half widths and colours, and passes them to BuildStrip. That gives
 * each point one vertex on either side and joins neighbouring pairs with two triangles, which Draw
 * hands to the context.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/object.h"

namespace engine {

void BuildStrip(const Vec2* points, const float* halfWidths, const Color* colors, int count,
                std::vector<Vertex>& vertices, std::vector<int>& indices) {
    // A single point has no direction, and count - 1 is a divisor below.
    if (count < 2) return;
    // Indices count on from the vertices already there, so a strip can be appended to a filled
    // buffer.
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < count; ++i) {
        // The side direction averages the neighbouring segments so joins stay closed.
        Vec2 prev = points[i > 0 ? i - 1 : i], next = points[i + 1 < count ? i + 1 : i];
        Vec2 dir = (next - prev).Normalized();
        Vec2 side{-dir.y * halfWidths[i], dir.x * halfWidths[i]};
        vertices.push_back({points[i] + side, colors[i], {static_cast<float>(i) / static_cast<float>(count - 1), 0}});
        vertices.push_back({points[i] - side, colors[i], {static_cast<float>(i) / static_cast<float>(count - 1), 1}});
    }
    for (int i = 0; i + 1 < count; ++i) {
        int a = base + i * 2;
        // Even offsets lie on the +side edge, odd ones on the other. With base 0 and i = 1, a is
        // 2, giving triangles 2-3-5 and 2-5-4.
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void LineRenderer::SetPosition(int index, Vec2 p) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = p;
}

void LineRenderer::Draw(RenderContext& context) {
    int n = PositionCount();
    if (n < 2 || width <= 0) return;
    // A loop repeats its first point through i % n: 4 points give count 5, and i = 4 reads
    // position 0.
    int count = loop ? n + 1 : n;
    pts.resize(static_cast<size_t>(count));
    widths.assign(static_cast<size_t>(count), width * 0.5f);
    colors.resize(static_cast<size_t>(count));
    Affine m = useWorldSpace ? Affine{} : transform().LocalToWorld();
    for (int i = 0; i < count; ++i) {
        pts[static_cast<size_t>(i)] = m.Apply(positions[static_cast<size_t>(i % n)]);
        colors[static_cast<size_t>(i)] =
            Color::Lerp(startColor, endColor, static_cast<float>(i) / static_cast<float>(count - 1));
    }
    vertexBuffer.clear();
    indexBuffer.clear();
    BuildStrip(pts.data(), widths.data(), colors.data(), count, vertexBuffer, indexBuffer);
    context.DrawTriangles(vertexBuffer.data(), static_cast<int>(vertexBuffer.size()), indexBuffer.data(),
                          static_cast<int>(indexBuffer.size()), nullptr);
}

}  // namespace engine
