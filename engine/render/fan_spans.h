#pragma once
#include <SDL_rect.h>

#include <vector>

#include "engine/render/renderable.h"

namespace engine {

/// The pixels a solid triangle fan covers, as rows of rectangles, decided as the
/// software rasteriser decides them (vertices cut to whole pixels, pixel centres sampled,
/// the top-left rule on the outline), so a fan filled this way shows the same pixels as
/// its triangles would. The rasteriser blends every triangle through a scratch surface the
/// size of its bounding box; for the long thin triangles of a rounded panel that is many
/// times the panel's own area, where rectangle fills touch each pixel once. Internal to
/// engine/render.
class FanSpans {
public:
    /// Fills `rows` (clipped to `width`×`height`) when the triangles `indices` lists are one
    /// fan in one colour, each next to the last round a common first corner, turning one way
    /// and at most once round; false for anything else (the caller draws the triangles).
    bool Build(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, const Affine& toScreen,
               int width, int height);
    const std::vector<SDL_Rect>& Rows() const { return rows; }

private:
    struct Edge {
        long long ax, ay, dx, dy;  // start and direction, in half pixels
        int bias;                  // 0 on a top or left edge, which owns the centres it passes through
    };
    bool Outline(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, const Affine& toScreen);

    std::vector<SDL_Point> outline;  // the fan's corners in half pixels, its centre first
    std::vector<Edge> edges;
    std::vector<long long> froms, tos;  // where one row's spans start and end
    std::vector<SDL_Rect> rows;
};

}  // namespace engine
