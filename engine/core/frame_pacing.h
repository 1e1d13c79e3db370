#pragma once

namespace engine {

/// In the background a waiting loop still wakes this often with no event, so answers that
/// arrive meanwhile (the network, a saved game) are taken in.
inline constexpr double BACKGROUND_WAKE_SECONDS = 0.25;

/// Whether the loop waits on the platform's events before its next frame instead of running
/// on: a window in the background draws nothing and needs no frames until something happens.
/// A headless run never waits (its frames are fixed steps, as fast as they go).
bool WaitsForEvents(bool headless, bool appInBackground);

/// How long the loop sleeps before its next frame so that frames start no more often than
/// `targetFrameRate` a second, given the seconds since the last frame started. Zero headless,
/// with no target, or when the frame already took its share.
double SecondsBeforeNextFrame(bool headless, int targetFrameRate, double secondsSinceFrameStart);

}  // namespace engine
