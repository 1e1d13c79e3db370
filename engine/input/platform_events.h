#pragma once
#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

/// Drains the platform's event queue into `input`. `screenPixels` is the size of the frame
/// the game draws (touch positions are given in it); `windowPoints` is the window's size in
/// the units mouse events use (equal to screenPixels headless).
void PumpPlatformEvents(InputSystem& input, Vec2 screenPixels, Vec2 windowPoints);

/// Pushes a synthetic finger event into the platform queue, exactly as a touch screen would.
void PushFingerEvent(InputEvent::Kind kind, int64_t finger, Vec2 position, Vec2 screenPixels);
/// `alt`: the key pressed with Alt held (Alt+Enter is the fullscreen toggle).
void PushKeyEvent(Key key, bool down, bool alt = false);
/// A game controller's button or axis (sticks -1..1, triggers 0..1), as a plugged-in
/// controller reports it.
void PushPadButtonEvent(PadButton button, bool down);
void PushPadAxisEvent(PadAxis axis, float value);

/// Sleeps until the platform has an event or `seconds` have passed (the background loop).
void WaitForPlatformEvent(double seconds);
void PushAppEvent(bool pause);

}  // namespace engine
