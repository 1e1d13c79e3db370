#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Texture;
struct Sprite;
class Camera;
class RenderContext;

/// Named draw layers in their fixed back-to-front order. Within a layer, lower sorting
/// order draws first; ties keep creation order.
enum class SortingLayer : int { Background = 0, Default = 1, Foreground = 2, Effect = 3, UI = 4 };
constexpr int SORTING_LAYER_COUNT = 5;
std::string_view SortingLayerName(SortingLayer layer);
/// "Background", "Default", ...; unknown names give Default.
SortingLayer SortingLayerFromName(std::string_view name);
/// A camera draws the layers whose bit is set in its mask.
constexpr uint32_t LayerBit(SortingLayer layer) { return 1u << static_cast<int>(layer); }
constexpr uint32_t ALL_LAYERS = (1u << SORTING_LAYER_COUNT) - 1;

/// One corner of a coloured (optionally textured) triangle list.
struct Vertex {
    Vec2 position;  // in the context's space (world for cameras, screen pixels for screen passes)
    Color color;
    Vec2 uv;  // 0..1 across the texture, origin top-left
};

/// What a renderer draws with. Coordinates go through Transform() to screen pixels
/// (origin top-left, y down): a world camera's view for world renderers, identity in
/// screen passes. Nothing here allocates once the internal buffers have grown.
class RenderContext {
public:
    virtual ~RenderContext() = default;

    /// Textured quad: four corners and their UVs (any winding; drawn as the fan 0-1-2, 0-2-3).
    /// Rectangles (rotated or not) take the backend's fast copy path.
    virtual void DrawQuad(const Texture& texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                          Color tint) = 0;
    /// A sprite placed by `localToWorld` (pivot at the local origin), mirrored as asked.
    void DrawSprite(const Sprite& sprite, const Affine& localToWorld, Color tint, bool flipX = false,
                    bool flipY = false);
    /// Triangles with per-vertex colour; `texture` may be null (plain colour). Uvs that stay
    /// inside `region` of the texture (its pixels; empty: anywhere) let the backend keep just
    /// that part of an atlas page at hand.
    virtual void DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                               const Texture* texture = nullptr, Rect region = {}) = 0;
    /// A solid axis-aligned rectangle in context space.
    void FillRect(Rect rect, Color color);

    /// Context space -> screen pixels.
    const Affine& Transform() const { return toScreen; }
    void SetTransform(const Affine& t) { toScreen = t; }
    /// Screen pixels per context unit along x (for line widths, particle sizes).
    float PixelsPerUnit() const;
    Vec2 ScreenPixels() const { return screen; }
    /// The camera being drawn, or null in a screen pass.
    const Camera* CurrentCamera() const { return camera; }

    /// Limits drawing to a screen-pixel rectangle (UI masks); the rectangles nest by intersection.
    virtual void PushClip(Rect screenRect) = 0;
    virtual void PopClip() = 0;

protected:
    Affine toScreen;
    Vec2 screen;
    const Camera* camera = nullptr;
};

/// Base of everything a camera draws: layer, order and visibility. Subclasses implement
/// Draw() in world units; it is called only while the component is live, its object is
/// active, and `visible` is set.
class Renderable : public Component {
public:
    Renderable();
    ~Renderable() override;

    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    bool visible = true;

    virtual void Draw(RenderContext& context) = 0;

    /// Creation number, the final tie-break of the draw order.
    uint64_t Sequence() const { return sequence; }

private:
    uint64_t sequence;
};

}  // namespace engine
