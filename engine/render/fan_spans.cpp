#include "engine/render/fan_spans.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
using Wide = long long;

Wide FloorDiv(Wide a, Wide b) {
    Wide q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

Wide Cross(const SDL_Point& a, const SDL_Point& b, const SDL_Point& c) {
    return Wide{b.x - a.x} * (c.y - a.y) - Wide{b.y - a.y} * (c.x - a.x);
}

// Whether the edge a→b owns the pixel centres lying on it: the rasteriser's top-left rule,
// for its winding.
bool TopLeft(const SDL_Point& a, const SDL_Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Screen point in half pixels, cut to a whole pixel first, as the rasteriser takes it.
SDL_Point HalfPixels(const Affine& toScreen, Vec2 p) {
    Vec2 s = toScreen.Apply(p);
    return {static_cast<int>(s.x) * 2, static_cast<int>(s.y) * 2};
}
}  // namespace

bool FanSpans::Outline(const Vertex* v, int vertexCount, const int* indices, int indexCount, const Affine& toScreen) {
    outline.clear();
    if (indexCount < 3 || indexCount % 3 != 0) return false;
    const int hub = indices[0];
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount || !(v[indices[i]].color == v[hub].color)) return false;
    }
    outline.push_back(HalfPixels(toScreen, v[hub].position));
    for (int t = 0; t < indexCount; t += 3) {
        if (indices[t] != hub || (t > 0 && indices[t + 1] != indices[t - 1])) return false;
        SDL_Point b = HalfPixels(toScreen, v[indices[t + 1]].position);
        SDL_Point c = HalfPixels(toScreen, v[indices[t + 2]].position);
        // Triangles with no area draw nothing; corners cut to the same pixel are one corner.
        if (Cross(outline.front(), b, c) == 0) continue;
        const SDL_Point& last = outline.back();
        if (outline.size() == 1 || last.x != b.x || last.y != b.y) {
            if (outline.size() > 1) return false;  // a gap: not one fan
            outline.push_back(b);
        }
        outline.push_back(c);
    }
    return outline.size() >= 3;
}

bool FanSpans::Build(const Vertex* v, int vertexCount, const int* indices, int indexCount, const Affine& toScreen,
                     int width, int height) {
    rows.clear();
    edges.clear();
    if (!Outline(v, vertexCount, indices, indexCount, toScreen)) return false;
    const size_t n = outline.size();
    const SDL_Point& hub = outline.front();
    const bool clockwise = Cross(hub, outline[1], outline[2]) > 0;
    const Wide sign = clockwise ? 1 : -1;
    // The triangles must turn one way round the centre and at most once round: then they
    // tile one simple outline, and a pixel is inside it exactly when it is inside one of them.
    double sweep = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        Wide area = sign * Cross(hub, outline[i], outline[i + 1]);
        if (area <= 0) return false;
        Wide along = Wide{outline[i].x - hub.x} * (outline[i + 1].x - hub.x) +
                     Wide{outline[i].y - hub.y} * (outline[i + 1].y - hub.y);
        sweep += std::atan2(static_cast<double>(area), static_cast<double>(along));
    }
    if (sweep > 6.2831853072) return false;
    int top = height, bottom = 0, left = width, right = 0;
    for (size_t i = 0; i < n; ++i) {
        const SDL_Point &a = outline[i], &b = outline[(i + 1) % n];
        top = std::min(top, a.y / 2);
        bottom = std::max(bottom, a.y / 2);
        left = std::min(left, a.x / 2);
        right = std::max(right, a.x / 2);
        // Corners sit on whole pixels and centres between them, so no centre row meets a
        // level edge or a corner: only the sloping edges bound a row.
        if (a.y != b.y) edges.push_back({a.x, a.y, b.x - a.x, b.y - a.y, TopLeft(a, b, clockwise) ? 0 : -1});
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, height);
    left = std::max(left, 0);
    right = std::min(right, width);
    for (int y = top; y < bottom; ++y) {
        // A pixel is inside when its centre (2x + 1, 2y + 1 in half pixels) lies on the inner
        // side of the edges crossing its row on either side of it, or on one of them that
        // owns it. Entering and leaving crossings alternate along the row.
        const Wide cy = 2 * Wide{y} + 1;
        froms.clear();
        tos.clear();
        for (const Edge& e : edges) {
            if ((cy - e.ay) * (cy - e.ay - e.dy) > 0) continue;  // the edge does not cross this row
            const Wide a = sign * (e.dx * (cy - e.ay) + e.dy * e.ax) + e.bias, b = sign * e.dy;
            if (b > 0) tos.push_back(FloorDiv(FloorDiv(a, b) - 1, 2));
            else froms.push_back(CeilDiv(CeilDiv(a, b) - 1, 2));
        }
        if (froms.size() != tos.size()) return false;
        std::sort(froms.begin(), froms.end());
        std::sort(tos.begin(), tos.end());
        for (size_t k = 0; k < froms.size(); ++k) {
            Wide from = std::max<Wide>(froms[k], left), to = std::min<Wide>(tos[k], right - 1);
            if (from > to) continue;
            SDL_Rect row{static_cast<int>(from), y, static_cast<int>(to - from + 1), 1};
            SDL_Rect& last = rows.empty() ? row : rows.back();
            if (froms.size() == 1 && !rows.empty() && last.x == row.x && last.w == row.w && last.y + last.h == y) {
                ++last.h;
            } else {
                rows.push_back(row);
            }
        }
    }
    return true;
}

}  // namespace engine
