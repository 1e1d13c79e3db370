#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"

namespace engine {

// Every setter places its element at once, whether or not a value changed.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Assign(anchorMin, min);
    Assign(anchorMax, max);
    ApplyLayout();
}

void RectTransform::SetPivot(Vec2 p) {
    Assign(pivot, p);
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Tweened UI moves this every frame: the element is placed here, its tree need not be.
    anchoredPosition = p;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    Assign(sizeDelta, s);
    ApplyLayout();
}

void RectTransform::StretchToParent() {
    Assign(anchorMin, {0, 0});
    Assign(anchorMax, {1, 1});
    Assign(anchoredPosition, {});
    Assign(sizeDelta, {});
    ApplyLayout();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Splitting the shift by the pivot keeps the opposite corner still. With pivot 0.5, size 100
    // and position 0, raising the minimum from -50 to -30 gives size 80 and position 10, so
    // OffsetMax stays 50.
    Vec2 shift = v - OffsetMin();
    Assign(sizeDelta, sizeDelta - shift);
    Assign(anchoredPosition, anchoredPosition + Vec2{shift.x * (1 - pivot.x), shift.y * (1 - pivot.y)});
    ApplyLayout();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 shift = v - OffsetMax();
    Assign(sizeDelta, sizeDelta + shift);
    Assign(anchoredPosition, anchoredPosition + Vec2{shift.x * pivot.x, shift.y * pivot.y});
    ApplyLayout();
}

Rect RectTransform::ParentRect() const {
    GameObject* parent = Object().Parent();
    if (!parent) return {};
    auto* parentRect = parent->GetComponent<RectTransform>();
    return parentRect ? parentRect->LocalRect() : Rect{};
}

void RectTransform::SetFollowsReadingDirection(bool follows) {
    if (followsReadingDirection == follows) return;
    followsReadingDirection = follows;
    MarkChanged();
    ApplyLayout();
}

bool RectTransform::IsMirrored() const { return followsReadingDirection && Localization::Instance().IsRightToLeft(); }

void RectTransform::MarkChanged() {
    // Looked up at each change rather than kept: the element may have moved to another tree,
    // or a canvas may have come or gone around it, since the last one.
    for (GameObject* object = &Object(); object; object = object->Parent()) {
        if (auto* canvas = object->GetComponent<Canvas>()) canvas->RectChanged();
    }
}

Rect RectTransform::RectWithin(const Rect& p) const {
    Vec2 size{p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
              p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    float pivotX = IsMirrored() ? 1 - pivot.x : pivot.x;
    return {-pivotX * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::Size() const {
    Rect own = LocalRect();
    return {own.width, own.height};
}

Rect RectTransform::LocalRect() const { return RectWithin(ParentRect()); }

Rect RectTransform::ApplyLayout(const Rect& p) {
    Rect own = RectWithin(p);
    if (drivenByCanvas) return own;
    // Mirrored, the element is placed as its reflection across the parent's middle.
    const bool mirrored = IsMirrored();
    const float minX = mirrored ? 1 - anchorMax.x : anchorMin.x, maxX = mirrored ? 1 - anchorMin.x : anchorMax.x;
    const float pivotX = mirrored ? 1 - pivot.x : pivot.x;
    const Vec2 offset{mirrored ? -anchoredPosition.x : anchoredPosition.x, anchoredPosition.y};
    Vec2 lo{p.x + p.width * minX, p.y + p.height * anchorMin.y};
    Vec2 hi{p.x + p.width * maxX, p.y + p.height * anchorMax.y};
    Vec2 place = lo + Vec2{(hi.x - lo.x) * pivotX, (hi.y - lo.y) * pivot.y} + offset;
    // The transform ignores a write of the place it already holds.
    transform().SetLocalPosition({place, transform().LocalPosition().z});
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
