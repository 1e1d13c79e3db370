#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderable.h"

namespace engine {

class Texture;

/// The triangles of one graphic: rectangles alone (images, text, particles: each drawn on the
/// renderer's fast copy path) or a general mesh (dials, rounded panels), with the texture they
/// sample (null: solid) and the part of it their uvs stay within.
struct UiDrawCommand {
    const Texture* texture = nullptr;
    Rect region;  // in texture pixels; empty: the whole texture
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
    bool quadsOnly = true;  // every triangle belongs to a quad given to AddQuad
};

/// Everything the canvases draw in one frame, back to front, in screen pixels (origin
/// top-left, y down). Reused from frame to frame, so drawing the UI allocates nothing once
/// the buffers have grown.
class UiDrawList {
public:
    void Clear();
    /// Starts the triangles of one graphic, sampling `region` of `texture`; its vertices are
    /// given in the graphic's own space and mapped to the screen by Finish.
    void Begin(const Texture* texture, Rect region = {});
    uint32_t AddVertex(Vec2 local, Vec2 uv, Color color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// A quad from four corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color);
    /// Maps the vertices added since Begin through `toScreen`.
    void Finish(const Affine& toScreen);

    /// Hands every command to the renderer, solid rectangles through `white`.
    void Submit(RenderContext& context, const Texture& white) const;

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }
    const std::vector<UiDrawCommand>& Commands() const { return commands; }

private:
    uint32_t PushVertex(Vec2 local, Vec2 uv, Color color);
    void PushTriangle(uint32_t a, uint32_t b, uint32_t c);

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<UiDrawCommand> commands;
};

}  // namespace engine
