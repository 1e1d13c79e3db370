/*
 * Composes a frame from the registered cameras and renderables, then from callbacks that draw in
 * screen pixels, all through one shared SDL context. The engine's render hook or a direct caller
 * enters at DrawFrame, which runs the cameras first so that screen passes land on top. The camera
 * and draw lists are refilled from the registry on each frame, so enabling, hiding or re-layering
 * an object needs no notification here.
 */
#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/blur_effect.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_render_context.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
RenderSystem* g_current = nullptr;

// Compares layer, then order, then creation number: layer 1 with order 9 still draws before layer
// 2 with order 0. The last key matters because std::sort is not stable, and without it overlapping
// ties could swap between frames.
bool DrawsBefore(const Renderable* a, const Renderable* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->Sequence() < b->Sequence();
}
}  // namespace

RenderSystem::RenderSystem(Engine& e, Display& d) : engine(e), display(d) {
    g_current = this;
    context = std::make_unique<SdlRenderContext>(display.Renderer());
    hookId = engine.AddHook(Phase::Render, [this] {
        if (drawEveryFrame) DrawFrame();
    });
}

RenderSystem::~RenderSystem() {
    // The hook's lambda captures this, so it has to go before the object does.
    engine.RemoveHook(hookId);
    // A system constructed later may have taken over as current; its registration is left alone.
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }

Vec2 RenderSystem::ScreenPixels() const { return display.ScreenPixels(); }

// Clears count too, even one that is later dropped because an opaque draw covers the screen.
int RenderSystem::LastDrawCalls() const { return context ? context->DrawCalls() : 0; }

int RenderSystem::AddScreenPass(int order, ScreenPass pass) {
    int id = nextPassId++;
    // Finds the slot after equal orders, so ties run in the order they were added: with orders 0,
    // 10, 10, a new 10 goes to index 3 and a new 5 to index 1.
    auto at = std::upper_bound(passes.begin(), passes.end(), order, [](int o, const Pass& p) { return o < p.order; });
    passes.insert(at, Pass{id, order, std::move(pass)});
    return id;
}

void RenderSystem::RemoveScreenPass(int id) {
    passes.erase(std::remove_if(passes.begin(), passes.end(), [id](const Pass& p) { return p.id == id; }),
                 passes.end());
}

void RenderSystem::DrawFrame() {
    if (!display.Renderer() || !context) return;
    Texture::BeginFrame();
    context->ResetDrawCalls();
    DrawCameras();
    DrawScreenPasses();
    // A clear waits for the first draw, so a frame in which nothing was drawn still needs it
    // carried out before presenting.
    context->Flush();
    display.Present();
}

void RenderSystem::UploadAhead(const Sprite& sprite, Color tint) {
    if (!display.Renderer() || !sprite.texture) return;
    // The region as a copy of the sprite reads it: whole pixels of its texture.
    const Rect& r = sprite.region;
    // Rounding, mirror 0 and packed tint match what the context's rectangle copy requests for an
    // upright draw; a different key would prepare a copy that draw doesn't ask for.
    sprite.texture->RegionFor(display.Renderer(), static_cast<int>(std::lround(r.x)),
                              static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.width)),
                              static_cast<int>(std::lround(r.height)), 0, Texture::Packed(tint));
}

void RenderSystem::DrawCameras() {
    cameras.clear();
    for (Camera* c : RenderRegistry::Cameras()) {
        if (c->IsActiveAndEnabled()) cameras.push_back(c);
    }
    // Stable, so cameras of equal depth keep their registry order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    Vec2 screen = ScreenPixels();
    context->Begin(screen, nullptr, Affine{});
    // The first camera usually clears the frame itself; clearing twice costs a full-screen fill.
    if (cameras.empty() || cameras.front()->clearFlags != Camera::ClearFlags::SolidColor) context->Clear(clearColor);
    if (cameras.empty()) return;

    drawList.clear();
    for (Renderable* r : RenderRegistry::Renderables()) {
        if (r->visible && r->IsActiveAndEnabled()) drawList.push_back(r);
    }
    // Sorted once and shared by the cameras, which differ only in the layers they skip.
    std::sort(drawList.begin(), drawList.end(), DrawsBefore);

    for (Camera* cam : cameras) {
        context->Begin(screen, cam, cam->WorldToScreenMatrix());
        if (cam->clearFlags == Camera::ClearFlags::SolidColor) context->Clear(cam->clearColor);
        for (Renderable* r : drawList) {
            // Effect is layer 3, so its bit is 8; a mask of 3 draws just Background and Default.
            if (cam->cullingMask & LayerBit(r->sortingLayer)) r->Draw(*context);
        }
        if (auto* blur = cam->GetComponent<BlurEffect>(); blur && blur->IsActiveAndEnabled()) {
            // Resets the transform to screen pixels and drops clips left by the renderables, while
            // keeping this camera current.
            context->Begin(screen, cam, Affine{});
            blur->Render(*context);
        }
    }
}

void RenderSystem::DrawScreenPasses() {
    Vec2 screen = ScreenPixels();
    for (size_t i = 0; i < passes.size(); ++i) {
        context->Begin(screen, nullptr, Affine{});
        passes[i].draw(*context);
    }
}

}  // namespace engine
