#pragma once
#include <vector>

#include "engine/render/renderable.h"

namespace engine {

/// A ribbon behind a moving object: points are dropped as it moves and fade out after `time`
/// seconds. Width and colour run from the head (start) to the tail (end).
class TrailRenderer : public Renderable {
public:
    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float minVertexDistance = 0.05f;
    /// While false, no new points are added; the existing ones still fade.
    bool emitting = true;
    int maxPoints = 256;

    /// Drops every point at once (after a teleport, a reset).
    void Clear();
    int PointCount() const { return count; }

    void OnLateUpdate() override;
    void OnDisable() override { Clear(); }
    void Draw(RenderContext& context) override;

private:
    struct Point {
        Vec2 position;
        double born;
    };
    const Point& At(int i) const { return points[static_cast<size_t>((head + i) % static_cast<int>(points.size()))]; }

    std::vector<Point> points;  // ring buffer, oldest first from `head`
    int head = 0;
    int count = 0;
    std::vector<Vec2> pts;  // reused draw scratch
    std::vector<float> widths;
    std::vector<Color> colors;
    std::vector<Vertex> vertexBuffer;
    std::vector<int> indexBuffer;
};

}  // namespace engine
