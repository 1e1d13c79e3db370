/*
 * Owns an InputSystem, makes it the current one for its own lifetime, and refreshes it from a hook
 * in the engine's Events phase. A frame opens the input state, queues the scripted events, drains
 * the platform queue, then passes on pauses and traces touches.
 */
#include "engine/input/input_driver.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "engine/input/platform_events.h"

namespace engine {

namespace {
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}
}  // namespace

InputDriver::InputDriver(Engine& e, std::function<Vec2()> screen, std::function<Vec2()> window)
    : engine(e), screenPixels(std::move(screen)), windowPoints(std::move(window)) {
    // With nothing installed this is the idle system, so it is not null. Overlapping drivers must
    // be destroyed in reverse order to restore the right one.
    previous = &Input::System();
    Input::Install(&input);
    hookId = engine.AddHook(Phase::Events, [this] { PollFrame(); });
}

InputDriver::~InputDriver() {
    engine.RemoveHook(hookId);
    Input::Install(previous);
}

void InputDriver::PollFrame() {
    Vec2 screen = screenPixels();
    input.BeginFrame();
    // Queued before the pump so that scripted events take effect in this same frame.
    if (script) script->PushEventsForFrame(engine.Clock().frameCount, screen);
    PumpPlatformEvents(input, screen, windowPoints());
    for (bool paused : input.AppPauseEvents()) {
        trace::Emit("app", {{"value", paused ? "pause" : "resume"}});
        audio_system::SetAppInBackground(paused);
        engine.BroadcastAppPause(paused);
    }
    if (!trace::On()) return;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.phase == TouchPhase::Stationary) continue;
        trace::Emit("touch", {{"finger", t.fingerId}, {"phase", PhaseName(t.phase)}, {"pos", t.position}});
    }
}

}  // namespace engine
