#pragma once
#include <memory>
#include <vector>

#include "engine/render/renderable.h"
#include "engine/render/texture.h"

namespace engine {

/// Solid or gradient quads and polygons in the object's local space, tinted by `color`.
/// Large gradients are drawn from a small baked texture stretched over the quad: triangle
/// lists covering much of the screen are slow in the software renderer.
class ShapeRenderer : public Renderable {
public:
    Color color = Color::White();

    /// A solid rectangle of `size` with its pivot (fraction, y up) at the local origin.
    void SetRect(Vec2 size, Color fill, Vec2 pivot = {0.5f, 0.5f});
    /// A rectangle fading from `top` to `bottom`, drawn from a baked texture.
    void SetVerticalGradient(Vec2 size, Color top, Color bottom, Vec2 pivot = {0.5f, 0.5f});
    /// A rectangle with one colour per corner (bottom-left, bottom-right, top-right, top-left),
    /// drawn as geometry: keep it small on screen.
    void SetCornerColors(Vec2 size, const Color corners[4], Vec2 pivot = {0.5f, 0.5f});
    /// A simple polygon (no self-crossings, either winding), filled by ear clipping.
    /// False when it cannot be triangulated; nothing is drawn then.
    bool SetPolygon(const std::vector<Vec2>& points, Color fill);
    /// Any triangle list in local space.
    void SetMesh(std::vector<Vertex> vertices, std::vector<int> indices, std::shared_ptr<Texture> texture = nullptr);

    /// A 1-pixel-wide vertical gradient texture, `rows` tall (top row first).
    static std::shared_ptr<Texture> BakeVerticalGradient(Color top, Color bottom, int rows = 64);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    void Draw(RenderContext& context) override;

private:
    std::vector<Vertex> vertices;  // local space
    std::vector<int> indices;
    std::vector<Vertex> scratch;  // world space, reused
    std::shared_ptr<Texture> texture;
    bool isQuad = false;  // four corners drawn through the quad path
};

/// Ear-clipping triangulation of a simple polygon; appends indices into `out`.
bool TriangulatePolygon(const std::vector<Vec2>& points, std::vector<int>& out);

}  // namespace engine
