#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger. Positions are screen pixels, origin top-left, y down.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
};

/// Keys the game reads by name; every other key is Other (it still counts as "held").
/// Fullscreen is the desktop's window toggle (F11, or Alt+Enter), not a game key. WASD arrive
/// as the arrows; TabBack is Shift+Tab. A game controller's buttons arrive as keys too: A as
/// Enter, B as Back, Start as Pause, the D-pad as the arrows, either trigger pulled as Trigger.
enum class Key { Back, Enter, Space, Left, Right, Up, Down, Tab, TabBack, Pause, Trigger, Fullscreen, Other, Count };

/// A game controller's analogue axes: sticks from -1 to 1 (y down), triggers from 0 to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
/// A game controller's buttons, as the platform's controller database names them.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

/// What the platform reports, already in engine terms.
struct InputEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        KeyDown,
        KeyUp,
        PadAxisMove,
        PadRemoved,
        AppPause,
        AppResume,
        Quit
    };
    Kind kind = Kind::Quit;
    int64_t finger = 0;  // the platform's finger id; the mouse is its own finger
    Vec2 position;
    Key key = Key::Back;
    int scancode = 0;  // tells apart the keys that map to Other
    int pad = 0;       // the controller of a pad event
    PadAxis axis = PadAxis::LeftX;
    float value = 0;  // an axis' position
};

/// Scancodes of keys that are not a keyboard's: mouse buttons, controller buttons and
/// triggers, each controller in its own block, so that lifting one never releases another.
namespace key_codes {
/// Added to the platform back button's scancode: a phone's key, not the keyboard's.
inline constexpr int PLATFORM_BACK_OFFSET = 50000;
inline constexpr int MOUSE_BASE = 100000;
inline constexpr int PAD_BASE = 200000;
inline constexpr int PAD_BLOCK = 64;
inline constexpr int PadButtonCode(int pad, int button) { return PAD_BASE + pad * PAD_BLOCK + button; }
}  // namespace key_codes

/// Touches with phases and small finger ids, keys and "anything held", built from platform
/// events. A finger changes phase at most once a frame, so a tap within one frame still
/// shows as began, then ended on the next frame.
class InputSystem {
public:
    /// Advances last frame's phases and applies events carried over from it.
    void BeginFrame();
    void Apply(const InputEvent& event);

    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches[static_cast<size_t>(index)].touch; }
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const { return down[static_cast<int>(key)]; }
    bool GetKeyUp(Key key) const { return up[static_cast<int>(key)]; }
    /// Any finger, mouse button or key held.
    bool AnyHeld() const;
    /// Any key, mouse or controller button held, leaving out the back, pause and window
    /// keys: the keys that play rather than leave.
    bool AnyPlayKeyHeld() const;
    /// A key of the keyboard itself went down this frame.
    bool KeyboardPressedThisFrame() const { return keyboardPressed; }
    /// The last position any controller reported for this axis (0 with none connected).
    float GetPadAxis(PadAxis axis) const { return axes[static_cast<int>(axis)]; }
    bool QuitRequested() const { return quit; }
    /// App pause (true) / resume (false) reported this frame, in order.
    const std::vector<bool>& AppPauseEvents() const { return pauseEvents; }

private:
    struct TrackedTouch {
        int64_t platformFinger;
        bool changedThisFrame;
        Touch touch;
    };
    TrackedTouch* Find(int64_t finger);
    int LowestFreeFingerId() const;

    std::vector<TrackedTouch> touches;
    std::deque<InputEvent> carried;
    bool down[static_cast<int>(Key::Count)] = {};
    bool up[static_cast<int>(Key::Count)] = {};
    std::vector<bool> pauseEvents;
    struct HeldKey {
        int scancode;
        Key key;
    };
    std::vector<HeldKey> heldKeys;
    float axes[static_cast<int>(PadAxis::Count)] = {};
    bool keyboardPressed = false;
    bool quit = false;

    void ApplyKeyDown(Key key, int scancode);
    void ApplyKeyUp(const InputEvent& e);
    void ApplyPadAxis(const InputEvent& e);
    void ReleasePad(int pad);
};

/// Game code's view of the current input.
class Input {
public:
    /// Every finger, whether or not game code may see it.
    static InputSystem& System();
    static void Install(InputSystem* system);
    /// While held, game code sees no touches at all: something outside the game (an ad) has
    /// the screen and reads the fingers from System() itself.
    static void SetTouchesHeld(bool held) { touchesHeld = held; }
    static bool TouchesHeld() { return touchesHeld; }
    static int TouchCount() { return touchesHeld ? 0 : System().TouchCount(); }
    static const Touch& GetTouch(int index) { return System().GetTouch(index); }
    static bool GetKeyDown(Key key) { return System().GetKeyDown(key); }
    static bool GetKey(Key key) { return System().GetKey(key); }
    static bool AnyHeld() { return System().AnyHeld(); }
    static bool AnyPlayKeyHeld() { return System().AnyPlayKeyHeld(); }
    static bool GetKeyUp(Key key) { return System().GetKeyUp(key); }
    static float GetPadAxis(PadAxis axis) { return System().GetPadAxis(axis); }

private:
    static inline bool touchesHeld = false;
};

}  // namespace engine
