/*
 * Walks the object trees of a scene in two passes before its first frame is drawn. The first pass
 * decodes the images of hidden and shown objects alike; the second uploads sprites and renders
 * texts only where they show. Decoding goes first so that an upload finds its pixels ready.
 */
#include "frontend/splash/first_draw_ahead.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"

namespace moonhop {

namespace {
void DecodeImagesUnder(const engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        const engine::Sprite* sprite = nullptr;
        if (auto* renderer = dynamic_cast<const engine::SpriteRenderer*>(component.get()))
            sprite = renderer->sprite.get();
        if (auto* image = dynamic_cast<const engine::Image*>(component.get())) sprite = image->GetSprite().get();
        if (sprite && sprite->texture) sprite->texture->Decode();
    }
    for (const engine::GameObject* child : object.Children()) DecodeImagesUnder(*child);
}

/// Neither turned nor mirrored: a sprite drawn so is copied from a plain copy of its region.
bool IsUpright(const engine::SpriteRenderer& renderer) {
    // Rotation or skew shows in b and c, and the tolerance forgives rounding. A half turn leaves
    // both near zero but makes a and d negative, which the sign test rejects.
    constexpr float TURN = 1e-4f;
    const engine::Affine world = renderer.transform().LocalToWorld();
    return !renderer.flipX && !renderer.flipY && world.a > 0 && world.d > 0 && std::fabs(world.b) < TURN &&
           std::fabs(world.c) < TURN;
}

/// Only what shows: a hidden screen's sprites and texts wait for the screen.
void PrepareShownUnder(engine::GameObject& object, engine::RenderSystem& render) {
    // Returning here drops the whole subtree, so each object's own flag is enough: a child is
    // reached only through active parents.
    if (!object.ActiveSelf()) return;
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>();
        renderer && renderer->sprite && renderer->Enabled() && renderer->visible && IsUpright(*renderer)) {
        render.UploadAhead(*renderer->sprite, renderer->color);
    }
    // Called for its effect alone; the returned texture is not used.
    if (auto* text = object.GetComponent<engine::UiText>()) text->MainTexture();
    for (engine::GameObject* child : object.Children()) PrepareShownUnder(*child, render);
}
}  // namespace

void PrepareFirstDraw(const engine::Scene& scene) {
    auto* render = engine::RenderSystem::Current();
    if (!render || !render->DrawsEveryFrame()) return;
    for (const engine::GameObject* root : scene.Roots()) DecodeImagesUnder(*root);
    for (engine::GameObject* root : scene.Roots()) PrepareShownUnder(*root, *render);
}

}  // namespace moonhop
