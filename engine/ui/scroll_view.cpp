/*
 * Moves a content strip inside a view, by finger while dragging and by spring or coasting
 * otherwise. OnBeginDrag records where finger and strip started, OnDrag places the strip relative
 * to that pair, and OnLateUpdate samples the velocity that carries the strip on after OnEndDrag.
 * Both movers ask CalculateOffset how far a trial position leaves the view's edges and write
 * through SetContentPosition, which holds locked axes still. Offsets are measured in the view's
 * local space.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Pulling past an edge gives less and less: the strip never follows the finger far out.
float RubberDelta(float overStretching, float viewSize) {
    // An empty view would divide by zero below.
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // The result nears `viewSize` but never reaches it: in a view of 400, a pull of 100 past the
    // edge shows as about 48.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target` that settles in about `smoothTime`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Both sides agree when the step has passed the target, whichever side it came from; the strip
    // then stops there instead of swinging back.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = 0;
    }
    return result;
}

struct Bounds {
    Vec2 min, max;
};

Bounds BoundsIn(const RectTransform& rect, const RectTransform& space) {
    Vec2 corners[4];
    rect.GetWorldCorners(corners);
    // Starts inside out, so the first corner replaces both ends. A rotated rectangle yields the
    // upright box around it.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 c : corners) {
        Vec2 p = space.transform().InverseTransformPoint(c);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}
}  // namespace

RectTransform& ScrollView::View() const {
    if (RectTransform* v = viewport.Get()) return *v;
    auto* own = GetComponent<RectTransform>();
    // Despite being const, this adds a rectangle to the object when no viewport is set and it has
    // none.
    if (!own) own = &Object().AddComponent<RectTransform>();
    return *own;
}

bool ScrollView::ToViewLocal(Vec2 screen, Vec2& local) const {
    auto* canvas = Object().GetComponentInParent<Canvas>();
    if (!canvas) return false;
    local = View().transform().InverseTransformPoint(canvas->ScreenToWorld(screen));
    return true;
}

void ScrollView::OnInitializePotentialDrag(const PointerEvent&) {
    // Stops a coasting strip, but another finger must not wipe the velocity being measured during
    // a drag.
    if (!dragging) velocity = {};
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (dragging || !IsActiveAndEnabled() || !content.Get()) return;  // one finger drags at a time
    if (!ToViewLocal(event.position, pointerStartLocal)) return;
    contentStartPosition = content->AnchoredPosition();
    dragFinger = event.fingerId;
    dragging = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    RectTransform* strip = content.Get();
    if (!dragging || event.fingerId != dragFinger || !IsActiveAndEnabled() || !strip) return;
    Vec2 local;
    if (!ToViewLocal(event.position, local)) return;
    // Measured from the drag's start, not from the last event, so the rubber damping is never
    // applied on top of itself.
    Vec2 position = contentStartPosition + (local - pointerStartLocal);
    // CalculateOffset reads the strip where it stands now, so it needs the move from there, not
    // the target position.
    Vec2 offset = CalculateOffset(position - strip->AnchoredPosition());
    // This puts the strip exactly at the edge; the elastic case below then gives back the damped
    // part of the pull.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vec2 viewSize = View().Size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    // The velocity is left as it is, for OnLateUpdate to coast on.
    if (event.fingerId == dragFinger) dragging = false;
}

void ScrollView::OnDisable() {
    dragging = false;
    velocity = {};
    hasPrev = false;
}

void ScrollView::SetContentPosition(Vec2 position) {
    RectTransform* strip = content.Get();
    if (!strip) return;
    Vec2 current = strip->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) strip->SetAnchoredPosition(position);
}

Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    RectTransform* strip = content.Get();
    if (!strip || movementType == MovementType::Unrestricted) return {};
    RectTransform& view = View();
    Bounds c = BoundsIn(*strip, view);
    engine::Rect v = view.LocalRect();
    Vec2 viewMin{v.x, v.y}, viewMax{v.x + v.width, v.y + v.height};
    c.min += delta;
    c.max += delta;
    // A strip smaller than the view is kept where its pivot puts it.
    Vec2 pivot = strip->Pivot();
    // The bounds are widened to the view's size, shared out by pivot. A strip of 100 in a view of
    // 400 with pivot 0 gets all 300 on its right, so its left edge is held to the view's left
    // edge.
    float excessX = (viewMax.x - viewMin.x) - (c.max.x - c.min.x);
    if (excessX > 0) {
        c.min.x -= excessX * pivot.x;
        c.max.x += excessX * (1 - pivot.x);
    }
    float excessY = (viewMax.y - viewMin.y) - (c.max.y - c.min.y);
    if (excessY > 0) {
        c.min.y -= excessY * pivot.y;
        c.max.y += excessY * (1 - pivot.y);
    }
    Vec2 offset;
    if (horizontal) {
        if (c.min.x > viewMin.x) offset.x = viewMin.x - c.min.x;
        else if (c.max.x < viewMax.x) offset.x = viewMax.x - c.max.x;
    }
    if (vertical) {
        if (c.min.y > viewMin.y) offset.y = viewMin.y - c.min.y;
        else if (c.max.y < viewMax.y) offset.y = viewMax.y - c.max.y;
    }
    return offset;
}

void ScrollView::OnLateUpdate() {
    RectTransform* strip = content.Get();
    if (!strip) return;
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    // A strip at rest inside the view is not touched.
    if (!dragging && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 position = strip->AnchoredPosition();
        float* pos[2] = {&position.x, &position.y};
        float* vel[2] = {&velocity.x, &velocity.y};
        float off[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && off[axis] != 0) {
                // The spring comes before inertia, so an overshoot is pulled back even with
                // inertia off.
                float speed = *vel[axis];
                *pos[axis] = SmoothDamp(*pos[axis], *pos[axis] + off[axis], speed, elasticity, dt);
                *vel[axis] = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                *vel[axis] *= std::pow(decelerationRate, dt);
                // The decay alone would only approach zero, so speeds under one unit per second
                // are cut off to let the strip come to rest.
                if (std::fabs(*vel[axis]) < 1) *vel[axis] = 0;
                *pos[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the whole step before it is written, so a clamped strip is not shown past the
            // edge.
            Vec2 clampBy = CalculateOffset(position - strip->AnchoredPosition());
            position += clampBy;
        }
        SetContentPosition(position);
    }
    if (dragging && inertia && hasPrev) {
        Vec2 now = (strip->AnchoredPosition() - prevPosition) / dt;
        // Blends in a share of each new sample: 20% at 0.02 seconds, all of it from 0.1 seconds
        // up. A finger held still before release therefore lets the velocity die away.
        velocity = Vec2::Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    prevPosition = strip->AnchoredPosition();
    hasPrev = true;
}

}  // namespace engine
