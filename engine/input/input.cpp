#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void InputSystem::BeginFrame() {
    std::erase_if(touches, [](const TrackedTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
        t.changedThisFrame = false;
    }
    std::fill(std::begin(down), std::end(down), false);
    std::fill(std::begin(up), std::end(up), false);
    pauseEvents.clear();
    std::deque<InputEvent> pending;
    pending.swap(carried);
    for (const auto& e : pending) Apply(e);
}

InputSystem::TrackedTouch* InputSystem::Find(int64_t finger) {
    for (auto& t : touches) {
        if (t.platformFinger == finger && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) {
            return &t;
        }
    }
    return nullptr;
}

int InputSystem::LowestFreeFingerId() {
    // n touches leave one of the ids 0..n free; marking them is one pass, whatever their number.
    idInUse.assign(touches.size() + 1, false);
    for (const auto& t : touches) {
        if (t.touch.fingerId >= 0 && static_cast<size_t>(t.touch.fingerId) < idInUse.size())
            idInUse[static_cast<size_t>(t.touch.fingerId)] = true;
    }
    return static_cast<int>(std::find(idInUse.begin(), idInUse.end(), false) - idInUse.begin());
}

void InputSystem::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::FingerDown: {
            if (Find(e.finger)) return;  // already down: a duplicate report
            // The same finger lifted this frame: let that show first.
            for (auto& t : touches) {
                if (t.platformFinger == e.finger) {
                    carried.push_back(e);
                    return;
                }
            }
            Touch touch{LowestFreeFingerId(), TouchPhase::Began, e.position, {}};
            touches.push_back({e.finger, true, touch});
            return;
        }
        case K::FingerMove: {
            TrackedTouch* t = Find(e.finger);
            if (!t) return;
            if (!carried.empty() && std::any_of(carried.begin(), carried.end(),
                                                [&](const InputEvent& c) { return c.finger == e.finger; })) {
                carried.push_back(e);  // keep this finger's events in order
                return;
            }
            t->touch.deltaPosition += e.position - t->touch.position;
            t->touch.position = e.position;
            if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
            t->changedThisFrame = true;
            return;
        }
        case K::FingerUp:
        case K::FingerCancel: {
            TrackedTouch* t = Find(e.finger);
            if (!t) return;
            if (t->touch.phase == TouchPhase::Began) {
                carried.push_back(e);  // a tap inside one frame: end it on the next
                return;
            }
            t->touch.deltaPosition += e.position - t->touch.position;
            t->touch.position = e.position;
            t->touch.phase = e.kind == K::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            t->changedThisFrame = true;
            return;
        }
        case K::KeyDown: {
            bool already = std::any_of(heldKeys.begin(), heldKeys.end(),
                                       [&](const HeldKey& h) { return h.scancode == e.scancode; });
            if (already) return;  // key repeat
            if (!GetKey(e.key)) down[static_cast<int>(e.key)] = true;
            heldKeys.push_back({e.scancode, e.key});
            return;
        }
        case K::KeyUp:
            if (down[static_cast<int>(e.key)]) {
                carried.push_back(e);  // pressed and released in one frame: release next frame
                return;
            }
            std::erase_if(heldKeys, [&](const HeldKey& h) { return h.scancode == e.scancode; });
            if (!GetKey(e.key)) up[static_cast<int>(e.key)] = true;
            return;
        case K::AppPause: pauseEvents.push_back(true); return;
        case K::AppResume: pauseEvents.push_back(false); return;
        case K::Quit: quit = true; return;
    }
}

bool InputSystem::GetKey(Key key) const {
    return std::any_of(heldKeys.begin(), heldKeys.end(), [key](const HeldKey& h) { return h.key == key; });
}

bool InputSystem::AnyHeld() const {
    if (!touches.empty()) {
        for (const auto& t : touches) {
            if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) return true;
        }
    }
    return !heldKeys.empty();
}

namespace {
InputSystem*& Installed() {
    static InputSystem* system = nullptr;
    return system;
}
}  // namespace

InputSystem& Input::System() {
    static InputSystem idle;  // no platform: nothing is ever touched
    InputSystem* s = Installed();
    return s ? *s : idle;
}

void Input::Install(InputSystem* system) { Installed() = system; }

}  // namespace engine
