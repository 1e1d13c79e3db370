/*
 * Captures a particle effect's start colours at creation, then rewrites them with the alpha
 * lowered until activation and raised after it. Each frame it copies the slot's scale and active
 * state onto the effect, writing only what differs.
 */
#include "progression/skin_shop/special_skin_display.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/ui_particles.h"

namespace moonhop {

namespace {
engine::Color Shifted(engine::Color c, float alphaShift) {
    c.a = std::clamp(c.a + alphaShift, 0.0f, 1.0f);
    return c;
}
}  // namespace

void SpecialSkinDisplay::OnCreate() {
    effect.Reset(GetComponent<engine::UiParticles>());
    if (auto* e = effect.Get()) {
        minCol = e->startColor.colorMin;
        maxCol = e->startColor.colorMax;
    }
}

void SpecialSkinDisplay::Activate() {
    if (m_IsActivated) return;
    m_IsActivated = true;
    SetColor();
}

void SpecialSkinDisplay::SetColor() {
    auto* e = effect.Get();
    if (!e) return;
    float shift = m_IsActivated ? ALPHA_OFFSET.a : -ALPHA_OFFSET.a;
    e->startColor.mode = engine::MinMaxColor::Mode::TwoColors;
    // Both ends are computed from the captured colours, so repeated calls do not add up: an alpha
    // of 0.75 gives 0.25 before activation and clamps to 1 after.
    e->startColor.colorMin = Shifted(minCol, shift);
    e->startColor.colorMax = Shifted(maxCol, shift);
}

void SpecialSkinDisplay::OnUpdate() {
    auto* s = slot.Get();
    if (!s) return;
    engine::Vec3 scale = s->transform().LocalScale();
    if (transform().LocalScale() != scale) transform().SetLocalScale(scale);
    // A hidden slot hides its sparkle with it.
    if (auto* e = effect.Get(); e && e->Enabled() != s->ActiveSelf()) e->SetEnabled(s->ActiveSelf());
}

}  // namespace moonhop
