#pragma once
#include "engine/core/math.h"

namespace engine {

class Engine;
class Display;

/// Draws the frame into the display in the engine's render phase.
class RenderSystem {
public:
    RenderSystem(Engine& engine, Display& display);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Current();
    /// Headless runs draw only when asked (a screenshot); a window draws every frame.
    void SetDrawEveryFrame(bool every) { drawEveryFrame = every; }
    /// Draws the current state of the scenes now (for a screenshot outside the loop).
    void DrawFrame();
    void SetClearColor(Color c) { clearColor = c; }
    Color ClearColor() const { return clearColor; }

private:
    Engine& engine;
    Display& display;
    int hookId = 0;
    bool drawEveryFrame = true;
    Color clearColor{0.09f, 0.13f, 0.27f, 1};  // night sky
};

}  // namespace engine
