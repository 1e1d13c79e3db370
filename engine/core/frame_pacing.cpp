/*
 * Decides whether the loop waits for events and how long it sleeps.
 */
#include "engine/core/frame_pacing.h"

#include <algorithm>

namespace engine {

bool WaitsForEvents(bool headless, bool appInBackground) { return !headless && appInBackground; }

// At 50 frames a second, 0.005 seconds in, 0.015 remain.
double SecondsBeforeNextFrame(bool headless, int targetFrameRate, double secondsSinceFrameStart) {
    if (headless || targetFrameRate <= 0) return 0;
    return std::max(0.0, 1.0 / targetFrameRate - secondsSinceFrameStart);
}

}  // namespace engine
