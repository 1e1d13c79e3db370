#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Engine;
class Display;
class RenderContext;
class SdlRenderContext;
class Camera;
class Renderable;
struct Sprite;

/// Draws the frame into the display in the engine's render phase: every active camera in
/// depth order (each clears, draws its layers sorted by layer, order and creation, then its
/// blur), then the screen passes (the UI canvas) in their order, in screen pixels.
class RenderSystem {
public:
    RenderSystem(Engine& engine, Display& display);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Current();
    /// Headless runs draw only when asked (a screenshot); a window draws every frame.
    void SetDrawEveryFrame(bool every) { drawEveryFrame = every; }
    bool DrawsEveryFrame() const { return drawEveryFrame; }
    /// Draws the current state of the scenes now (for a screenshot outside the loop).
    void DrawFrame();
    /// The colour the frame is cleared to when no camera clears it.
    void SetClearColor(Color c) { clearColor = c; }
    Color ClearColor() const { return clearColor; }

    using ScreenPass = std::function<void(RenderContext&)>;
    /// Draws after every camera, lower order first; the context's space is screen pixels.
    /// Returns an id for RemoveScreenPass.
    int AddScreenPass(int order, ScreenPass pass);
    void RemoveScreenPass(int id);

    /// Size of the frame in pixels.
    Vec2 ScreenPixels() const;
    Display& GetDisplay() const { return display; }
    /// Draw calls issued by the last frame (for benchmarks and tests).
    int LastDrawCalls() const;
    /// Makes the GPU copy an upright, unmirrored draw of `sprite` with `tint` copies from, now
    /// rather than on its first drawn frame: for a moment the thread would idle anyway.
    void UploadAhead(const Sprite& sprite, Color tint = Color::White());

private:
    struct Pass {
        int id;
        int order;
        ScreenPass draw;
    };
    void DrawCameras();
    void DrawScreenPasses();

    Engine& engine;
    Display& display;
    int hookId = 0;
    bool drawEveryFrame = true;
    Color clearColor{0.09f, 0.13f, 0.27f, 1};  // night sky
    std::vector<Pass> passes;
    int nextPassId = 1;
    std::unique_ptr<SdlRenderContext> context;
    std::vector<Camera*> cameras;  // reused every frame: drawing allocates nothing once warm
    std::vector<Renderable*> drawList;
};

}  // namespace engine
