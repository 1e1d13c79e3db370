#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Graphic;
class Canvas;

/// One object under a screen point, as a ray-cast finds it.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    /// How many graphics of its canvas are drawn beneath it at that point (0: none).
    int depth = 0;
    Vec2 screenPosition;
    Vec2 worldPosition;  // in the canvas's world (screen pixels, y up, for an overlay)
};

/// What a finger is doing, handed to the handlers it reaches.
struct PointerEvent {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin top-left, y down
    Vec2 delta;          // since the last frame
    Vec2 pressPosition;  // where the finger went down
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
};

// Components take part in pointer dispatch by implementing these; the event system looks
// for the nearest handler from the touched object up through its parents.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// A press and a release on the same handler, with no drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// A finger that moves past the drag threshold after pressing on the handler.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// At the press, before it is known whether a drag follows.
    virtual void OnInitializePotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
