#pragma once
#include <cstdint>

namespace engine {

/// The engine's clocks. Game time advances by real time x time scale; physics steps run at
/// the fixed step in game time, at most `maxStepsPerFrame` per frame.
struct TimeState {
    double time = 0;              // game seconds since start (frame time)
    double fixedTime = 0;         // game seconds of physics steps taken
    double realTime = 0;          // real seconds since start
    float deltaTime = 0;          // game seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a hitch never lets the simulation run away
    int maxStepsPerFrame = 10;
    int targetFrameRate = 0;  // frames a second the windowed loop is held to; 0: as the display allows
    int64_t frameCount = 0;
    int64_t stepCount = 0;
    bool inFixedStep = false;
    double accumulator = 0;
};

/// Game code's view of the clocks of the current engine.
class Time {
public:
    /// Game seconds of this frame; inside a physics step, the step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Now();
    static double RealNow();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    /// Changes the physics step; a partial step already accumulated is dropped.
    static void SetFixedDeltaTime(float step);
    static int64_t FrameCount();
    /// Caps the windowed loop at `framesPerSecond` (0: no cap). Headless runs take fixed frames
    /// and are not held back.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
};

}  // namespace engine
