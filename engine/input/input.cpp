/*
 * Turns a stream of platform events into the state a frame of the game reads: touches with phases,
 * held keys, down and up flags, axes and app pauses. BeginFrame has to run before a frame's Apply
 * calls, because it clears the one-frame state and then replays the events put off from the frame
 * before. Apply puts an event off in carried when using it at once would hide a change, such as a
 * press and its release in one frame.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void InputSystem::BeginFrame() {
    // Ended touches go before the phases are reset, or the loop below would turn them back into
    // Stationary ones. Their finger ids become free here.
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
    keyboardPressed = false;
    pauseEvents.clear();
    // Emptied before the replay, since Apply may put an event off again and would otherwise grow
    // the deque being walked.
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

// Ids are reused from 0 up: with 1 and 2 in the list, the next finger gets 0. A lifted finger
// keeps its id until BeginFrame removes it.
int InputSystem::LowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used =
            std::any_of(touches.begin(), touches.end(), [id](const TrackedTouch& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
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
            // Deltas add up over the frame's moves, so x going 10, 14, 20 gives 4 + 6 = 10. The
            // old position is needed for this, so it is overwritten afterwards.
            t->touch.deltaPosition += e.position - t->touch.position;
            t->touch.position = e.position;
            // A finger that began this frame stays Began, so a move does not hide its start.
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
        case K::KeyDown: ApplyKeyDown(e.key, e.scancode); return;
        case K::KeyUp: ApplyKeyUp(e); return;
        case K::PadAxisMove: ApplyPadAxis(e); return;
        case K::PadRemoved: ReleasePad(e.pad); return;
        case K::AppPause: pauseEvents.push_back(true); return;
        case K::AppResume: pauseEvents.push_back(false); return;
        case K::Quit: quit = true; return;
    }
}

void InputSystem::ApplyKeyDown(Key key, int scancode) {
    bool already =
        std::any_of(heldKeys.begin(), heldKeys.end(), [&](const HeldKey& h) { return h.scancode == scancode; });
    if (already) return;  // key repeat
    // Tested before the push, while the held list still shows the state before this press. With
    // the left arrow held, pressing A adds a second scancode for Key::Left but sets no new down
    // flag.
    if (!GetKey(key)) down[static_cast<int>(key)] = true;
    if (scancode < key_codes::PLATFORM_BACK_OFFSET) keyboardPressed = true;
    heldKeys.push_back({scancode, key});
}

void InputSystem::ApplyKeyUp(const InputEvent& e) {
    if (down[static_cast<int>(e.key)]) {
        carried.push_back(e);  // pressed and released in one frame: release next frame
        return;
    }
    // Up is reported once the last scancode for the key is gone, so letting go of A while the left
    // arrow is held sets no flag.
    std::erase_if(heldKeys, [&](const HeldKey& h) { return h.scancode == e.scancode; });
    if (!GetKey(e.key)) up[static_cast<int>(e.key)] = true;
}

namespace {
// A trigger counts as pulled past the first value and as let go below the second, so a
// finger resting near the threshold does not flicker it.
constexpr float TRIGGER_PULLED = 0.5f;
constexpr float TRIGGER_LET_GO = 0.3f;
}  // namespace

void InputSystem::ApplyPadAxis(const InputEvent& e) {
    axes[static_cast<int>(e.axis)] = e.value;
    if (e.axis != PadAxis::TriggerLeft && e.axis != PadAxis::TriggerRight) return;
    // Trigger codes follow the 15 named buttons: the left one on pad 0 is 200000 + 15 + 4 =
    // 200019.
    const int scancode = key_codes::PadButtonCode(e.pad, static_cast<int>(PadButton::Count) + static_cast<int>(e.axis));
    if (e.value >= TRIGGER_PULLED) {
        ApplyKeyDown(Key::Trigger, scancode);
    } else if (e.value < TRIGGER_LET_GO && std::any_of(heldKeys.begin(), heldKeys.end(),
                                                       [&](const HeldKey& h) { return h.scancode == scancode; })) {
        // Built as a key event so that ApplyKeyUp can carry it to the next frame when the pull
        // came in this one.
        InputEvent release;
        release.kind = InputEvent::Kind::KeyUp;
        release.key = Key::Trigger;
        release.scancode = scancode;
        ApplyKeyUp(release);
    }
}

void InputSystem::ReleasePad(int pad) {
    const int first = key_codes::PadButtonCode(pad, 0);
    // Walking from the back keeps the remaining indices right after an erase.
    for (size_t i = heldKeys.size(); i-- > 0;) {
        const HeldKey h = heldKeys[i];
        if (h.scancode < first || h.scancode >= first + key_codes::PAD_BLOCK) continue;
        heldKeys.erase(heldKeys.begin() + static_cast<std::ptrdiff_t>(i));
        if (!GetKey(h.key)) up[static_cast<int>(h.key)] = true;
    }
    std::fill(std::begin(axes), std::end(axes), 0.0f);
}

bool InputSystem::AnyPlayKeyHeld() const {
    return std::any_of(heldKeys.begin(), heldKeys.end(), [](const HeldKey& h) {
        return h.key != Key::Back && h.key != Key::Pause && h.key != Key::Fullscreen;
    });
}

bool InputSystem::GetKey(Key key) const {
    return std::any_of(heldKeys.begin(), heldKeys.end(), [key](const HeldKey& h) { return h.key == key; });
}

bool InputSystem::AnyHeld() const {
    if (!touches.empty()) {
        // Lifted touches stay listed for the rest of the frame, so a list with entries does not
        // yet mean that a finger is down.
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

// Keeps only the pointer: the system must outlive its use here, and nullptr brings back the idle
// one.
void Input::Install(InputSystem* system) { Installed() = system; }

}  // namespace engine
