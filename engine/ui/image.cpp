#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

void Image::SetNativeSize() {
    if (!HasSprite()) return;
    RectTransform& rect = Rect();
    Vec2 parentSpan = rect.Size() - rect.SizeDelta();  // what the anchors already give
    rect.SetSizeDelta(Vec2{sprite->region.width, sprite->region.height} - parentSpan);
}

Vec2 Image::UvAt(Vec2 local) const {
    engine::Rect r = Rect().LocalRect();
    float u = r.width != 0 ? (local.x - r.x) / r.width : 0;
    float v = r.height != 0 ? (local.y - r.y) / r.height : 0;
    if (!HasSprite()) return {u, 1 - v};
    // Texture rows run top to bottom while the UI's y runs upward.
    const engine::Rect& region = sprite->region;
    float tw = static_cast<float>(std::max(1, sprite->texture->Width()));
    float th = static_cast<float>(std::max(1, sprite->texture->Height()));
    return {(region.x + u * region.width) / tw, (region.y + (1 - v) * region.height) / th};
}

void Image::Populate(UiDrawList& list, Color c) const {
    if (type == ImageType::Filled && fillAmount <= 0) return;
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360 && fillAmount < 1) {
        PopulateRadial(list, c);
        return;
    }
    PopulateLinear(list, c);
}

void Image::PopulateLinear(UiDrawList& list, Color c) const {
    engine::Rect r = Rect().LocalRect();
    float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    if (type == ImageType::Filled && fillAmount < 1) {
        float f = fillAmount;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == FillOrigin::Right) x0 = x1 - r.width * f;
            else x1 = x0 + r.width * f;
        } else {
            if (fillOrigin == FillOrigin::Top) y0 = y1 - r.height * f;
            else y1 = y0 + r.height * f;
        }
    }
    Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    Vec2 uvs[4];
    for (int i = 0; i < 4; ++i) uvs[i] = UvAt(corners[i]);
    list.AddQuad(corners, uvs, c);
}

namespace {
// Where a ray from the centre of the square [-1, 1]^2 at `degrees` (counter-clockwise from
// +x) leaves it. The fill sweeps in this square, stretched over the rectangle, so a quarter
// fill is a quarter of any rectangle.
Vec2 SquareEdgePoint(float degrees) {
    float a = degrees * DEG2RAD;
    Vec2 dir{std::cos(a), std::sin(a)};
    return dir / std::max(std::fabs(dir.x), std::fabs(dir.y));
}

float OriginAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom: return -90;
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return 90;
        case FillOrigin::Left: return 180;
    }
    return 90;
}
}  // namespace

void Image::PopulateRadial(UiDrawList& list, Color c) const {
    engine::Rect r = Rect().LocalRect();
    Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Vec2 half{r.width * 0.5f, r.height * 0.5f};
    auto place = [&](float degrees) {
        Vec2 p = SquareEdgePoint(degrees);
        return Vec2{centre.x + p.x * half.x, centre.y + p.y * half.y};
    };
    float start = OriginAngle(fillOrigin);
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = 360 * fillAmount;
    uint32_t hub = list.AddVertex(centre, UvAt(centre), c);
    Vec2 first = place(start);
    uint32_t prev = list.AddVertex(first, UvAt(first), c);
    // Between two consecutive corners the edge is straight, so corners and the two ends
    // are all the fan needs: the shape is exact.
    float done = 0;
    while (done < sweep) {
        float angle = start + dir * done;
        float pastCorner = std::fmod(angle - 45 + 3600, 90.0f);  // corners sit at 45 + 90k
        float toCorner = dir > 0 ? 90 - pastCorner : pastCorner;
        if (toCorner < 1e-3f) toCorner = 90;
        done = std::min(sweep, done + toCorner);
        Vec2 p = place(start + dir * done);
        uint32_t v = list.AddVertex(p, UvAt(p), c);
        list.AddTriangle(hub, prev, v);
        prev = v;
    }
}

}  // namespace engine
