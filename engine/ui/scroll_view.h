#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

/// A view that a finger drags its content strip through. Released, the strip coasts on
/// with the drag's velocity and slows down by `decelerationRate` per second; all of it on
/// real time, so it scrolls while the game is paused. Switching the component off stops
/// the strip where it is and ignores drags. Only the finger that began a drag moves it.
class ScrollView : public Component, public DragHandler {
public:
    enum class MovementType {
        Unrestricted,  // the strip may leave the view
        Elastic,       // pulled past an edge, it springs back
        Clamped,       // it never leaves the view
    };

    void SetContent(RectTransform* strip) { content.Reset(strip); }
    RectTransform* Content() const { return content.Get(); }
    /// The rectangle the strip shows through; its own rectangle when unset.
    void SetViewport(RectTransform* view) { viewport.Reset(view); }

    bool horizontal = true;
    bool vertical = false;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes to pull an overshoot back
    bool inertia = true;
    /// The fraction of its velocity the strip keeps after one second of coasting.
    float decelerationRate = 0.135f;

    /// Canvas units per second of the strip's anchored position.
    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 v) { velocity = v; }
    bool IsDragging() const { return dragging; }

    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    RectTransform& View() const;
    bool ToViewLocal(Vec2 screen, Vec2& local) const;
    /// How far the strip must move to sit inside the view again, for a trial move `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Vec2 velocity;
    Vec2 pointerStartLocal;
    Vec2 contentStartPosition;
    Vec2 prevPosition;
    bool dragging = false;
    int dragFinger = 0;  // a second finger's drag is ignored until this one lets go
    bool hasPrev = false;
};

}  // namespace engine
