#pragma once
#include <vector>

#include "engine/render/renderable.h"

namespace engine {

/// A polyline of constant width (world units) with a colour fading from start to end.
class LineRenderer : public Renderable {
public:
    float width = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// Points are world positions when set, else local to the object.
    bool useWorldSpace = true;
    bool loop = false;

    void SetPositions(const std::vector<Vec2>& points) { positions = points; }
    void SetPosition(int index, Vec2 p);
    void SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }
    int PositionCount() const { return static_cast<int>(positions.size()); }
    Vec2 GetPosition(int index) const { return positions[static_cast<size_t>(index)]; }
    void SetColor(Color c) { startColor = endColor = c; }

    void Draw(RenderContext& context) override;

private:
    std::vector<Vec2> positions;
    std::vector<Vertex> vertexBuffer;
    std::vector<int> indexBuffer;
    std::vector<Vec2> pts;  // reused scratch
    std::vector<float> widths;
    std::vector<Color> colors;
};

/// Builds a strip of quads along `points` with per-point half widths and colours; shared by
/// lines and trails. Appends to the buffers (cleared by the caller).
void BuildStrip(const Vec2* points, const float* halfWidths, const Color* colors, int count,
                std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
