#include "engine/render/render_system.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/render/display.h"

namespace engine {

namespace {
RenderSystem* g_current = nullptr;
Uint8 Channel(float v) { return static_cast<Uint8>(mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

RenderSystem::RenderSystem(Engine& e, Display& d) : engine(e), display(d) {
    g_current = this;
    hookId = engine.AddHook(Phase::Render, [this] {
        if (drawEveryFrame) DrawFrame();
    });
}

RenderSystem::~RenderSystem() {
    engine.RemoveHook(hookId);
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::DrawFrame() {
    SDL_Renderer* r = display.Renderer();
    if (!r) return;
    SDL_SetRenderDrawColor(r, Channel(clearColor.r), Channel(clearColor.g), Channel(clearColor.b), 255);
    SDL_RenderClear(r);
    display.Present();
}

}  // namespace engine
