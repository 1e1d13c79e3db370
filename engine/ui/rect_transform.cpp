#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"

namespace engine {

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vec2 p) {
    pivot = p;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchoredPosition = p;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    sizeDelta = s;
    Changed();
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
    Changed();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 shift = v - OffsetMin();
    sizeDelta -= shift;
    anchoredPosition += Vec2{shift.x * (1 - pivot.x), shift.y * (1 - pivot.y)};
    Changed();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 shift = v - OffsetMax();
    sizeDelta += shift;
    anchoredPosition += Vec2{shift.x * pivot.x, shift.y * pivot.y};
    Changed();
}

Rect RectTransform::ParentRect() const {
    GameObject* parent = Object().Parent();
    if (!parent) return {};
    auto* parentRect = parent->GetComponent<RectTransform>();
    return parentRect ? parentRect->LocalRect() : Rect{};
}

Vec2 RectTransform::Size() const {
    Rect p = ParentRect();
    return {p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ApplyLayout(const Rect& p) {
    Vec2 size{p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    Rect own{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (drivenByCanvas) return own;
    Vec2 lo{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    Vec2 hi{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    Vec2 place = lo + Vec2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y} + anchoredPosition;
    Vec3 local = transform().LocalPosition();
    // Unchanged places are not written: a write would mark the transform as moved.
    if (local.x != place.x || local.y != place.y) transform().SetLocalPosition({place, local.z});
    return own;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    Rect r = LocalRect();
    Affine m = transform().LocalToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    return LocalRect().Contains(transform().InverseTransformPoint(world));
}

Vec2 RectTransform::WorldCenter() const {
    Rect r = LocalRect();
    return transform().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

}  // namespace engine
