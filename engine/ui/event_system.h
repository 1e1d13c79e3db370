#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"

namespace engine {

/// The scene's UI input: ray-casts every touch into the canvases and hands presses,
/// releases, clicks and drags to the controls. Switching it off (the component or its
/// object) stops all UI input at once; presses and drags under way are cancelled.
class EventSystem : public Component {
public:
    /// The live event system, or null.
    static EventSystem* Current();

    /// Pixels a finger must travel from its press before it counts as a drag.
    float pixelDragThreshold = 10;

    /// Every graphic under a screen point that takes touches, top-most first. Canvases
    /// without an enabled touch receiver, graphics that are not ray-cast targets and
    /// subtrees whose groups block no ray-casts are skipped. Works whether or not any event
    /// system is live.
    static void RaycastAll(Vec2 screenPosition, std::vector<RaycastResult>& out);

    /// Whether any finger currently presses or drags something.
    bool IsPointerBusy() const {
        return std::any_of(pointers.begin(), pointers.end(),
                           [](const PointerState& p) { return p.event.fingerId >= 0; });
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct PointerState {
        PointerEvent event;
        Ref<GameObject> press;  // the object whose press handler took the press
        Ref<GameObject> click;  // the click handler the press started on
        Ref<GameObject> drag;   // the drag handler the press started on
        bool eligibleForClick = true;
    };

    void Began(int finger, Vec2 position);
    void Moved(PointerState& state, Vec2 position);
    void Released(PointerState& state, Vec2 position, bool canceled);
    void CancelAll();
    PointerState* Find(int finger);
    RaycastResult FirstHit(Vec2 position);

    std::vector<PointerState> pointers;
    std::vector<RaycastResult> scratch;
};

/// Switches the scene's UI input off and on again. A switched-off event system is no longer
/// `Current()`, so the one switched off is remembered, and it is the one switched back on.
class UiInputSwitch {
public:
    void Set(bool on);

private:
    Ref<EventSystem> held;
};

}  // namespace engine
