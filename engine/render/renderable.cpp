/*
 * Holds the base behaviour of things that can be drawn and the shape helpers of the drawing
 * context. Each renderable takes a creation number and enters the shared registry when
 * constructed, and leaves it when destroyed. DrawSprite and FillRect reduce sprites and rectangles
 * to the quad and triangle calls that a backend implements.
 */
#include "engine/render/renderable.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_registry.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
constexpr std::string_view LAYER_NAMES[SORTING_LAYER_COUNT] = {"Background", "Default", "Foreground", "Effect", "UI"};
uint64_t g_nextSequence = 1;
}  // namespace

std::string_view SortingLayerName(SortingLayer layer) {
    int i = static_cast<int>(layer);
    // An enum can hold a value cast from any integer, so the index is checked before the table is
    // read.
    return i >= 0 && i < SORTING_LAYER_COUNT ? LAYER_NAMES[i] : "Default";
}

SortingLayer SortingLayerFromName(std::string_view name) {
    for (int i = 0; i < SORTING_LAYER_COUNT; ++i) {
        if (LAYER_NAMES[i] == name) return static_cast<SortingLayer>(i);
    }
    return SortingLayer::Default;
}

std::vector<Renderable*>& RenderRegistry::Renderables() {
    // A function-local static is created on first call, so the list exists before the first
    // renderable registers.
    static std::vector<Renderable*> all;
    return all;
}

Renderable::Renderable() : sequence(g_nextSequence++) { RenderRegistry::Renderables().push_back(this); }

Renderable::~Renderable() {
    auto& all = RenderRegistry::Renderables();
    auto it = std::find(all.begin(), all.end(), this);
    // The last entry fills the gap, which spares shifting the rest but loses creation order; the
    // sequence number is what preserves that for sorting.
    if (it != all.end()) {
        *it = all.back();
        all.pop_back();
    }
}

void RenderContext::DrawSprite(const Sprite& sprite, const Affine& localToWorld, Color tint, bool flipX, bool flipY) {
    if (!sprite.texture || sprite.region.width <= 0 || sprite.region.height <= 0) return;
    Vec2 size = sprite.Size();
    // The pivot is a fraction of the size and lands on the local origin. Width 2 with pivot 0.25
    // spans -0.5 to 1.5; flipped, it runs from 0.5 to -1.5.
    float left = -sprite.pivot.x * size.x, right = left + size.x;
    float bottom = -sprite.pivot.y * size.y, top = bottom + size.y;
    // Mirroring happens about the pivot, so a flipped sprite stays where it stood.
    if (flipX) {
        left = -left;
        right = -right;
    }
    if (flipY) {
        bottom = -bottom;
        top = -top;
    }
    std::array<Vec2, 4> corners = {localToWorld.Apply({left, bottom}), localToWorld.Apply({right, bottom}),
                                   localToWorld.Apply({right, top}), localToWorld.Apply({left, top})};
    float tw = static_cast<float>(sprite.texture->Width()), th = static_cast<float>(sprite.texture->Height());
    const Rect& r = sprite.region;
    // Turns the pixel region into 0..1 coordinates: x = 32 and width 16 in a texture 64 wide give
    // 0.5 to 0.75.
    float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
    // Texture rows run downwards while local y runs up, so the bottom corners take v1 and the top
    // ones v0.
    std::array<Vec2, 4> uvs = {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u1, v0}, Vec2{u0, v0}};
    DrawQuad(*sprite.texture, corners, uvs, tint);
}

void RenderContext::FillRect(Rect rect, Color color) {
    Vertex v[4] = {{{rect.x, rect.y}, color, {}},
                   {{rect.x + rect.width, rect.y}, color, {}},
                   {{rect.x + rect.width, rect.y + rect.height}, color, {}},
                   {{rect.x, rect.y + rect.height}, color, {}}};
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(v, 4, INDICES, 6, nullptr);
}

// The length of (a, b) does not change under rotation: a = 30 and b = 40 give 50.
float RenderContext::PixelsPerUnit() const { return std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b); }

}  // namespace engine
