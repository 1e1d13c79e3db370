#include "frontend/kit/rounded_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace moonhop {

namespace {
// Segments per quarter circle: smooth at the sizes the screens use, still few triangles.
constexpr int CORNER_SEGMENTS = 8;
constexpr float HALF_PI = 1.57079632679f;
}  // namespace

void RoundedRect::Populate(engine::UiDrawList& list, engine::Color drawColor) const {
    engine::Rect r = Rect().LocalRect();
    float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
    const float top = r.y + r.height;
    // A fan from the middle of the top edge. A fan from the centre would put an inner edge
    // along the middle of every pill, where the rasteriser draws both triangles and a
    // translucent shape shows a seam; from here every inner edge slants.
    uint32_t apex = list.AddVertex({r.x + r.width * 0.5f, top}, {0.5f, 1}, drawColor);
    // The outline counter-clockwise from the top edge's left end: four quarter arcs.
    const engine::Vec2 arcCentres[4] = {{r.x + rad, top - rad},
                                        {r.x + rad, r.y + rad},
                                        {r.x + r.width - rad, r.y + rad},
                                        {r.x + r.width - rad, top - rad}};
    uint32_t prev = 0;
    bool anyVertex = false;
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= CORNER_SEGMENTS; ++s) {
            float a = HALF_PI * (static_cast<float>(corner + 1) + static_cast<float>(s) / CORNER_SEGMENTS);
            engine::Vec2 p{arcCentres[corner].x + std::cos(a) * rad, arcCentres[corner].y + std::sin(a) * rad};
            engine::Vec2 uv{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
            uint32_t v = list.AddVertex(p, uv, drawColor);
            if (anyVertex) list.AddTriangle(apex, prev, v);
            anyVertex = true;
            prev = v;
        }
    }
}

bool RoundedRect::HitTest(engine::Vec2 world) const {
    if (!Graphic::HitTest(world)) return false;
    // Outside the corner arcs is not the shape: test the point in the rectangle's own space.
    engine::Vec2 corners[4];
    Rect().GetWorldCorners(corners);
    engine::Rect r = Rect().LocalRect();
    float worldWidth = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
    float worldHeight = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    if (worldWidth <= 0 || worldHeight <= 0 || r.width <= 0 || r.height <= 0) return false;
    engine::Vec2 ux{(corners[3].x - corners[0].x) / worldWidth, (corners[3].y - corners[0].y) / worldWidth};
    engine::Vec2 uy{(corners[1].x - corners[0].x) / worldHeight, (corners[1].y - corners[0].y) / worldHeight};
    engine::Vec2 d{world.x - corners[0].x, world.y - corners[0].y};
    float lx = (d.x * ux.x + d.y * ux.y) * r.width / worldWidth;
    float ly = (d.x * uy.x + d.y * uy.y) * r.height / worldHeight;
    float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
    float cx = std::clamp(lx, rad, r.width - rad);
    float cy = std::clamp(ly, rad, r.height - rad);
    return (lx - cx) * (lx - cx) + (ly - cy) * (ly - cy) <= rad * rad + 0.01f;
}

}  // namespace moonhop
