/*
 * Static access to the TimeState of the current engine, looked up afresh on each call. Inside a
 * physics step the game-time readings switch to the fixed clock, so the same game code works in
 * both phases.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/trace.h"

namespace engine {

namespace {
TimeState& Clock() { return Engine::Current().Clock(); }
}  // namespace

float Time::DeltaTime() {
    const auto& c = Clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
double Time::Now() {
    const auto& c = Clock();
    return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::RealNow() { return Clock().realTime; }
float Time::TimeScale() { return Clock().timeScale; }
// Negative scales become 0, which freezes game time rather than reversing it.
void Time::SetTimeScale(float scale) { Clock().timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return Clock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    auto& c = Clock();
    // Setting the current step again returns here, which keeps the partial step already
    // accumulated.
    if (step <= 0 || step == c.fixedDeltaTime) return;
    c.fixedDeltaTime = step;
    c.accumulator = 0;  // a changed step starts fresh instead of catching up at the new rate
}
int64_t Time::FrameCount() { return Clock().frameCount; }
void Time::SetTargetFrameRate(int framesPerSecond) { Clock().targetFrameRate = std::max(0, framesPerSecond); }
int Time::TargetFrameRate() { return Clock().targetFrameRate; }

}  // namespace engine
