/*
 * Translates between SDL's event queue and the engine's input, in both directions.
 * PumpPlatformEvents drains the queue and turns the events it handles into InputEvents for
 * InputSystem::Apply, with touch and mouse positions in screen pixels. The Push functions build
 * SDL events for scripted input and queue them, so that these go through the same translation as
 * real ones. What a Push function encodes, such as the negative pressure of a cancel, has to match
 * what the pump decodes.
 */
#include "engine/input/platform_events.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
constexpr SDL_TouchID SCRIPTED_TOUCH_DEVICE = 0x5C21;  // a virtual touch screen for scripted input
constexpr int64_t MOUSE_FINGER = -1000;                // the mouse is one finger of its own
constexpr SDL_JoystickID SCRIPTED_PAD = 77;            // a virtual controller for scripted input
// Controllers get a block of scancodes each; their ids are small, this keeps them bounded.
constexpr SDL_JoystickID PAD_ID_MASK = 1023;
constexpr float AXIS_FULL = 32767.0f;

Key KeyFromSdl(SDL_Keycode code, Uint16 modifiers) {
    if (code == SDLK_RETURN && (modifiers & KMOD_ALT)) return Key::Fullscreen;
    if (code == SDLK_TAB) return (modifiers & KMOD_SHIFT) ? Key::TabBack : Key::Tab;
    // These are key codes, not scancodes: a letter follows the keyboard layout, so WASD means
    // those letters wherever the layout puts them.
    switch (code) {
        case SDLK_F11: return Key::Fullscreen;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT:
        case SDLK_a: return Key::Left;
        case SDLK_RIGHT:
        case SDLK_d: return Key::Right;
        case SDLK_UP:
        case SDLK_w: return Key::Up;
        case SDLK_DOWN:
        case SDLK_s: return Key::Down;
        case SDLK_PAUSE: return Key::Pause;
        default: return Key::Other;
    }
}

// Buttons without a case, such as the shoulders, become Other and still count as held. Triggers do
// not come this way: SDL reports them as axes.
Key KeyFromPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B: return Key::Back;
        case SDL_CONTROLLER_BUTTON_START: return Key::Pause;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        default: return Key::Other;
    }
}

// Our names follow the platform's controller database, in its order.
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
// FromPadAxis and PushPadAxisEvent cast between the two enums, so the numbers must agree.
// Comparing the last axis notices one added or removed, but the order before it has to be kept by
// hand.
static_assert(static_cast<int>(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

// The way back from KeyFromSdl, so the two must change together. Other is sent as x, which has no
// case there, and TabBack as a plain Tab to which PushKeyEvent adds Shift.
SDL_Keycode SdlFromKey(Key key) {
    switch (key) {
        case Key::Back: return SDLK_AC_BACK;
        case Key::Enter: return SDLK_RETURN;
        case Key::Space: return SDLK_SPACE;
        case Key::Left: return SDLK_LEFT;
        case Key::Right: return SDLK_RIGHT;
        case Key::Up: return SDLK_UP;
        case Key::Down: return SDLK_DOWN;
        case Key::Tab:
        case Key::TabBack: return SDLK_TAB;
        case Key::Pause: return SDLK_PAUSE;
        case Key::Fullscreen: return SDLK_F11;
        case Key::Other: return SDLK_x;
        default: return SDLK_UNKNOWN;
    }
}

SDL_Scancode ScancodeFromKey(Key key) {
    switch (key) {
        case Key::Back: return SDL_SCANCODE_AC_BACK;
        case Key::Enter: return SDL_SCANCODE_RETURN;
        case Key::Space: return SDL_SCANCODE_SPACE;
        case Key::Left: return SDL_SCANCODE_LEFT;
        case Key::Right: return SDL_SCANCODE_RIGHT;
        case Key::Up: return SDL_SCANCODE_UP;
        case Key::Down: return SDL_SCANCODE_DOWN;
        case Key::Tab:
        case Key::TabBack: return SDL_SCANCODE_TAB;
        case Key::Pause: return SDL_SCANCODE_PAUSE;
        case Key::Fullscreen: return SDL_SCANCODE_F11;
        case Key::Other: return SDL_SCANCODE_X;
        default: return SDL_SCANCODE_UNKNOWN;
    }
}

void FromFinger(InputSystem& input, const SDL_TouchFingerEvent& f, InputEvent::Kind kind, Vec2 screen) {
    InputEvent e;
    e.kind = kind;
    e.finger = static_cast<int64_t>(f.fingerId);
    // SDL gives touch positions as fractions from 0 to 1, so 0.5 on a screen 1080 pixels wide is
    // 540.
    e.position = {f.x * screen.x, f.y * screen.y};
    input.Apply(e);
}

void FromMouse(InputSystem& input, InputEvent::Kind kind, int x, int y, Vec2 screen, Vec2 window) {
    InputEvent e;
    e.kind = kind;
    e.finger = MOUSE_FINGER;
    // Mouse positions come in window points, which can be coarser than pixels: an 800-point window
    // on 1600 pixels gives a factor of 2, so x = 100 becomes 200. A window of size 0 gets the
    // factor 1, which avoids dividing by zero.
    float sx = window.x > 0 ? screen.x / window.x : 1, sy = window.y > 0 ? screen.y / window.y : 1;
    e.position = {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    input.Apply(e);
}

void FromKey(InputSystem& input, InputEvent::Kind kind, Key key, int scancode) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    e.scancode = scancode;
    input.Apply(e);
}

void FromPadButton(InputSystem& input, const SDL_ControllerButtonEvent& b) {
    // The mask keeps the id within 0 to 1023, and each id has a block of 64 scancodes: button 1 of
    // controller 3 is 200000 + 3 * 64 + 1 = 200193.
    const int pad = static_cast<int>(b.which & PAD_ID_MASK);
    FromKey(input, b.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp,
            KeyFromPadButton(b.button), key_codes::PadButtonCode(pad, b.button));
}

void FromPadAxis(InputSystem& input, const SDL_ControllerAxisEvent& a) {
    // The axis becomes an index into InputSystem's array, so one that PadAxis does not know is
    // dropped here.
    if (a.axis >= static_cast<Uint8>(PadAxis::Count)) return;
    InputEvent e;
    e.kind = InputEvent::Kind::PadAxisMove;
    e.pad = static_cast<int>(a.which & PAD_ID_MASK);
    e.axis = static_cast<PadAxis>(a.axis);
    // The lowest raw value, -32768, would divide to just below -1; the max brings it back into
    // range.
    e.value = std::max(-1.0f, static_cast<float>(a.value) / AXIS_FULL);
    input.Apply(e);
}

// A controller plugged in is opened so that its events arrive; unplugged, it is closed and
// whatever it held is let go.
void PadPlugged(InputSystem& input, const SDL_ControllerDeviceEvent& d, bool added) {
    // For an added controller, which is a device index; for a removed one it is the instance id
    // that button and axis events carry. The handle is therefore not stored but looked up by that
    // id at removal.
    if (added) {
        if (SDL_IsGameController(d.which)) SDL_GameControllerOpen(d.which);
        return;
    }
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(d.which)) SDL_GameControllerClose(pad);
    InputEvent e;
    e.kind = InputEvent::Kind::PadRemoved;
    e.pad = static_cast<int>(d.which & PAD_ID_MASK);
    input.Apply(e);
}

void FromApp(InputSystem& input, InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    input.Apply(e);
}
}  // namespace

void PumpPlatformEvents(InputSystem& input, Vec2 screen, Vec2 window) {
    using K = InputEvent::Kind;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:  // the window closed, or SIGINT / SIGTERM
            case SDL_APP_TERMINATING: FromApp(input, K::Quit); break;
            case SDL_FINGERDOWN: FromFinger(input, ev.tfinger, K::FingerDown, screen); break;
            case SDL_FINGERMOTION: FromFinger(input, ev.tfinger, K::FingerMove, screen); break;
            case SDL_FINGERUP:
                FromFinger(input, ev.tfinger, ev.tfinger.pressure < 0 ? K::FingerCancel : K::FingerUp, screen);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // echo of a real touch
                bool isDown = ev.type == SDL_MOUSEBUTTONDOWN;
                if (ev.button.button == SDL_BUTTON_LEFT) {
                    FromMouse(input, isDown ? K::FingerDown : K::FingerUp, ev.button.x, ev.button.y, screen, window);
                } else {
                    // Buttons other than the left one are held keys, not fingers: the right
                    // button, 3, gets scancode 100003.
                    FromKey(input, isDown ? K::KeyDown : K::KeyUp, Key::Other, 100000 + ev.button.button);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK)) break;
                FromMouse(input, K::FingerMove, ev.motion.x, ev.motion.y, screen, window);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key key = KeyFromSdl(ev.key.keysym.sym, ev.key.keysym.mod);
                if (key == Key::Fullscreen && ev.key.repeat) break;  // a held toggle toggles once
                // The offset keeps the platform's back button from setting
                // KeyboardPressedThisFrame. Down and up must arrive with the same scancode, or the
                // key would stay held.
                FromKey(input, ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, key,
                        static_cast<int>(ev.key.keysym.scancode) +
                            (ev.key.keysym.sym == SDLK_AC_BACK ? key_codes::PLATFORM_BACK_OFFSET : 0));
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: FromPadButton(input, ev.cbutton); break;
            case SDL_CONTROLLERAXISMOTION: FromPadAxis(input, ev.caxis); break;
            case SDL_CONTROLLERDEVICEADDED: PadPlugged(input, ev.cdevice, true); break;
            case SDL_CONTROLLERDEVICEREMOVED: PadPlugged(input, ev.cdevice, false); break;
            case SDL_APP_WILLENTERBACKGROUND: FromApp(input, K::AppPause); break;
            case SDL_APP_DIDENTERFOREGROUND: FromApp(input, K::AppResume); break;
            case SDL_WINDOWEVENT:
                // Minimising can bring a focus loss as well, and each event adds its own entry to
                // the pause list, so the same state may appear twice in a row.
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    FromApp(input, K::AppPause);
                } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                           ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    FromApp(input, K::AppResume);
                }
                break;
            default: break;
        }
    }
}

// Returns when an event arrives or the time is up, without saying which. The time is cut to whole
// milliseconds: 0.25 waits up to 250, and anything below 0.001 does not wait.
void WaitForPlatformEvent(double seconds) {
    // The event stays queued for the next pump; only the waiting happens here.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
}

// The reverse of FromFinger: 540 on a screen 1080 pixels wide is stored as 0.5. The pump
// multiplies by the size it is given, so both need the same one for the position to come back
// unchanged.
void PushFingerEvent(InputEvent::Kind kind, int64_t finger, Vec2 position, Vec2 screen) {
    SDL_Event ev{};
    switch (kind) {
        case InputEvent::Kind::FingerDown: ev.type = SDL_FINGERDOWN; break;
        case InputEvent::Kind::FingerMove: ev.type = SDL_FINGERMOTION; break;
        default: ev.type = SDL_FINGERUP; break;
    }
    ev.tfinger.touchId = SCRIPTED_TOUCH_DEVICE;
    ev.tfinger.fingerId = static_cast<SDL_FingerID>(finger);
    ev.tfinger.x = screen.x > 0 ? position.x / screen.x : 0;
    ev.tfinger.y = screen.y > 0 ? position.y / screen.y : 0;
    // The platform has no cancel event of its own; a negative pressure marks one.
    ev.tfinger.pressure = kind == InputEvent::Kind::FingerCancel ? -1.0f
                          : kind == InputEvent::Kind::FingerUp   ? 0.0f
                                                                 : 1.0f;
    ev.tfinger.timestamp = SDL_GetTicks();
    SDL_PushEvent(&ev);
}

void PushKeyEvent(Key key, bool down, bool alt) {
    SDL_Event ev{};
    // KeyFromSdl reads these modifiers: Enter with Alt comes out as Fullscreen, Tab with Shift as
    // TabBack. If both apply, alt wins.
    ev.key.keysym.mod = alt ? KMOD_LALT : key == Key::TabBack ? KMOD_LSHIFT : KMOD_NONE;
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.sym = SdlFromKey(key);
    // Named, not looked up: without a keyboard (headless) the platform's key map is empty, and
    // every key would share one scancode, so holding two at once would not work.
    ev.key.keysym.scancode = ScancodeFromKey(key);
    SDL_PushEvent(&ev);
}

// No real controller is needed, as the pump reads only the event's fields. The button's scancode
// falls in the block of id 77, which starts at 200000 + 77 * 64 = 204928.
void PushPadButtonEvent(PadButton button, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    ev.cbutton.which = SCRIPTED_PAD;
    ev.cbutton.button = static_cast<Uint8>(button);
    ev.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&ev);
}

void PushPadAxisEvent(PadAxis axis, float value) {
    SDL_Event ev{};
    ev.type = SDL_CONTROLLERAXISMOTION;
    ev.caxis.which = SCRIPTED_PAD;
    ev.caxis.axis = static_cast<Uint8>(axis);
    // Clamped first because converting a float outside Sint16's range is undefined. The cast drops
    // the fraction, so -0.5 becomes -16383 and reads back a hair closer to 0.
    ev.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * AXIS_FULL);
    SDL_PushEvent(&ev);
}

// Uses the app lifecycle events rather than the window ones; the pump turns either kind into
// AppPause and AppResume.
void PushAppEvent(bool pause) {
    SDL_Event ev{};
    ev.type = pause ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&ev);
}

}  // namespace engine
