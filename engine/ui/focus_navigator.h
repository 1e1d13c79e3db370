#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Button;
class Canvas;
class GameObject;

/// Menus without a pointer: Tab and Shift+Tab walk the controls in reading order, the arrows
/// (a controller's D-pad) move to the nearest control that way, and Enter (pad A) presses
/// the focused one exactly as a tap would. Only controls a tap at their centre would reach
/// take focus, so a popup keeps it inside itself. A ring is drawn round the focused control
/// from the first such key until a finger or the mouse is used again.
/// Put it beside the event system: switched off with it, it stops too.
class FocusNavigator : public Component {
public:
    static constexpr float RING_THICKNESS = 10;  // canvas units
    static constexpr float RING_MARGIN = 8;      // between the control and the ring
    static constexpr int RING_ORDER = 40;        // over the game's canvases

    /// While this answers true the keys belong to something else (the frog in play): the
    /// navigator neither moves nor presses, and no ring shows.
    std::function<bool()> suspended;

    Button* Focused() const;
    bool RingShown() const;

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Candidate {
        Button* button;
        Vec2 centre;  // screen pixels, y down
    };
    bool Suspended() const;
    void Collect();
    bool Reachable(const Button& button, Vec2 centre);
    void Step(int direction);
    /// After the focused control went away (a switch showing its other button, a screen
    /// closing): the control in its place, else the first one (`orFirst`) or none.
    void FocusNearestToLast(bool orFirst);
    void MoveTowards(Vec2 direction);
    void Focus(Button* button);
    void PlaceRing();
    void BuildRing();

    std::vector<Candidate> candidates;
    std::vector<RaycastResult> hits;
    Ref<Button> focused;
    std::optional<Vec2> lastCentre;
    bool showing = false;
    Ref<GameObject> ringCanvas, ring;
};

}  // namespace engine
