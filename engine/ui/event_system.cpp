/*
 * Turns each frame's touches into press, drag, release and click calls on components. A beginning
 * touch is ray-cast through the canvases, and the nearest handler objects from the hit upward are
 * kept in a pointer state for that finger; later phases go to those kept objects, not to whatever
 * lies under the finger by then. Handlers may switch the system off from inside a call, which
 * cancels the stored pointers in place. Released pointers are only marked with finger id -1, and
 * an update that runs to its end erases them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_touch_receiver.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
EventSystem* g_current = nullptr;

/// The nearest live handler of kind H from `object` up through its parents.
template <class H>
H* FindHandler(GameObject* object, GameObject** found = nullptr) {
    for (GameObject* o = object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            // Disabled handlers are passed over, so the search can end at a parent's handler of
            // the same kind.
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (found) *found = o;
                return h;
            }
        }
    }
    return nullptr;
}

// Looks on the object alone, not its parents, and afresh at each call: a handler that is gone or
// disabled since the press gives null and misses the rest of the gesture.
template <class H>
H* HandlerOn(const Ref<GameObject>& ref) {
    GameObject* o = ref.Get();
    if (!o) return nullptr;
    for (const auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) return h;
    }
    return nullptr;
}

bool ReceivesTouches(const Canvas& canvas) {
    auto* receiver = canvas.GetComponent<CanvasTouchReceiver>();
    return receiver && receiver->Enabled();
}
}  // namespace

EventSystem* EventSystem::Current() { return g_current; }

void EventSystem::OnEnable() { g_current = this; }

void EventSystem::OnDisable() {
    CancelAll();
    // Another system may have become current since; it must stay so.
    if (g_current == this) g_current = nullptr;
}

void UiInputSwitch::Set(bool on) {
    // A repeated switch-off keeps the system already held, as Current() may be null or a different
    // one by then. Switching on with nothing held does nothing.
    if (!on && !held.Get()) held.Reset(EventSystem::Current());
    if (auto* system = held.Get()) system->SetEnabled(on);
    if (on) held.Reset(nullptr);
}

void EventSystem::RaycastAll(Vec2 screenPosition, std::vector<RaycastResult>& out) {
    out.clear();
    const std::vector<Canvas*>& canvases = Canvas::Sorted();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (!ReceivesTouches(canvas)) continue;
        Vec2 world = canvas.ScreenToWorld(screenPosition);
        const auto& order = canvas.DrawOrder();
        // Start of this canvas's run in the shared list. Only that run is reversed below, because
        // the canvases themselves are already visited top-most first.
        size_t firstOfCanvas = out.size();
        int beneath = 0;  // graphics under the point so far, back to front
        for (const auto& entry : order) {
            if (!entry.graphic->HitTest(world)) continue;
            if (entry.blocksRaycasts && entry.graphic->RaycastTarget()) {
                out.push_back({&entry.graphic->Object(), entry.graphic, &canvas, beneath, screenPosition, world});
            }
            // Counts hits that catch no touches too: a target drawn over two such graphics gets
            // depth 2.
            ++beneath;
        }
        // Collected back to front; callers want the top-most first.
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(firstOfCanvas), out.end());
    }
}

RaycastResult EventSystem::FirstHit(Vec2 position) {
    RaycastAll(position, scratch);
    // A miss still carries the screen position, with null objects.
    if (scratch.empty()) return {nullptr, nullptr, nullptr, 0, position, {}};
    return scratch.front();
}

EventSystem::PointerState* EventSystem::Find(int finger) {
    for (auto& p : pointers) {
        // Released pointers hold id -1, so a finger id used again does not find its old press.
        if (p.event.fingerId == finger) return &p;
    }
    return nullptr;
}

void EventSystem::OnUpdate() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        PointerState* state = Find(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                // The finger begins again while its old press is still open: that press ends as
                // cancelled, so it gives no click.
                if (state) Released(*state, t.position, true);
                Began(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger without a stored press is ignored until it begins again.
                if (state) Moved(*state, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (state) Released(*state, t.position, t.phase == TouchPhase::Canceled);
                break;
        }
        // The touches left in this frame must not open new presses while input is off.
        if (!IsActiveAndEnabled()) return;  // a handler switched UI input off
    }
    std::erase_if(pointers, [](const PointerState& p) { return p.event.fingerId < 0; });
}

void EventSystem::Began(int finger, Vec2 position) {
    PointerState state;
    state.event.fingerId = finger;
    state.event.position = state.event.pressPosition = position;
    state.event.pointerCurrentRaycast = state.event.pointerPressRaycast = FirstHit(position);
    GameObject* hit = state.event.pointerCurrentRaycast.gameObject;
    if (hit) {
        GameObject* handlerObject = nullptr;
        // Each kind is searched for separately, so one press can keep a button for the click and a
        // parent list for the drag.
        if (FindHandler<DragHandler>(hit, &handlerObject)) state.drag.Reset(handlerObject);
        handlerObject = nullptr;
        if (FindHandler<PointerClickHandler>(hit, &handlerObject)) state.click.Reset(handlerObject);
        handlerObject = nullptr;
        if (auto* down = FindHandler<PointerDownHandler>(hit, &handlerObject)) {
            state.press.Reset(handlerObject);
            down->OnPointerDown(state.event);
        } else {
            // With no press handler about, the click object counts as the pressed one and can
            // still receive OnPointerUp.
            state.press = state.click;
        }
        if (auto* drag = HandlerOn<DragHandler>(state.drag)) drag->OnInitializePotentialDrag(state.event);
    }
    pointers.push_back(state);
}

void EventSystem::Moved(PointerState& state, Vec2 position) {
    PointerEvent& e = state.event;
    e.delta = position - e.position;
    // Stored even when nothing drags, since the release delta and CancelAll start from it.
    e.position = position;
    auto* drag = HandlerOn<DragHandler>(state.drag);
    if (!drag) return;
    // Measured from the press, so slow moves add up: at a threshold of 10, a finger (6, 8) away
    // starts a drag. That move sends OnBeginDrag only; OnDrag starts with the next one.
    if (!e.dragging && (position - e.pressPosition).Length() >= pixelDragThreshold) {
        e.pointerCurrentRaycast = FirstHit(position);
        // Set before the handler runs, so a cancel from inside it still sends OnEndDrag.
        e.dragging = true;
        drag->OnBeginDrag(e);
        if (state.event.fingerId < 0) return;  // the handler switched UI input off
        // A drag that leaves its press behind takes the finger away from the pressed control.
        if (state.press.Get() && state.press.Get() != state.drag.Get()) {
            if (auto* up = HandlerOn<PointerUpHandler>(state.press)) up->OnPointerUp(e);
            // Cleared so that the later release sends no second OnPointerUp.
            state.press = nullptr;
        }
        // Holds also when the pressed object is the dragged one, which keeps its press but gets no
        // click.
        state.eligibleForClick = false;
    } else if (e.dragging && (e.delta.x != 0 || e.delta.y != 0)) {
        drag->OnDrag(e);
    }
}

void EventSystem::Released(PointerState& state, Vec2 position, bool canceled) {
    // A handler may switch UI input off, which cancels every pointer, this one included: the
    // pointer is taken out of play before any handler runs, so nothing is released twice and
    // nothing here reads it after a handler.
    PointerEvent e = state.event;
    const Ref<GameObject> press = state.press, click = state.click, drag = state.drag;
    const bool eligibleForClick = state.eligibleForClick;
    state.event.fingerId = -1;  // swept at the end of the update
    state.press = state.click = state.drag = nullptr;
    e.delta = position - e.position;
    e.position = position;
    e.pointerCurrentRaycast = FirstHit(position);
    if (auto* up = HandlerOn<PointerUpHandler>(press)) up->OnPointerUp(e);
    if (!canceled && eligibleForClick && click.Get()) {
        GameObject* handlerObject = nullptr;
        if (e.pointerCurrentRaycast.gameObject)
            FindHandler<PointerClickHandler>(e.pointerCurrentRaycast.gameObject, &handlerObject);
        // The release may land on another graphic of the same control, as long as the nearest
        // click handler is still the pressed object.
        if (handlerObject == click.Get()) {
            if (auto* handler = HandlerOn<PointerClickHandler>(click)) handler->OnPointerClick(e);
        }
    }
    // Sent after a cancel too, so a drag that began is also ended.
    if (e.dragging) {
        if (auto* handler = HandlerOn<DragHandler>(drag)) handler->OnEndDrag(e);
    }
}

void EventSystem::CancelAll() {
    // By index and in place: this runs from inside handlers that the update is still
    // dispatching, so the pointers' storage must stay where it is.
    for (size_t i = 0; i < pointers.size(); ++i) {
        if (pointers[i].event.fingerId >= 0) Released(pointers[i], pointers[i].event.position, true);
    }
}

}  // namespace engine
