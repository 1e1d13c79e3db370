#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace engine {

class Engine;

/// Feeds the engine's input every frame: replays the script's events for the frame into the
/// platform queue, drains the queue into the InputSystem, raises app pause/resume on every
/// component and writes touches to the trace.
class InputDriver {
public:
    /// `screenPixels` and `windowPoints` are read each frame (the window may be resized).
    InputDriver(Engine& engine, std::function<Vec2()> screenPixels, std::function<Vec2()> windowPoints);
    ~InputDriver();
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    void SetScript(InputScript* replay) { script = replay; }
    InputSystem& System() { return input; }
    bool QuitRequested() const { return input.QuitRequested(); }

private:
    void PollFrame();
    Engine& engine;
    std::function<Vec2()> screenPixels, windowPoints;
    InputSystem input;
    InputScript* script = nullptr;
    int hookId = 0;
    InputSystem* previous = nullptr;
};

}  // namespace engine
