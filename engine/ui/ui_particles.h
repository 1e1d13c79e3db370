#pragma once
#include <memory>
#include <vector>

#include "engine/render/min_max_curve.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A particle effect drawn as a UI element, among the canvas's own graphics (a world
/// particle system draws before every canvas, so it could never sit on a card). Particles
/// are born anywhere in the element's rectangle, drift outwards, twinkle up and fade away;
/// sizes and speeds are in canvas units, so they follow the element's scale. The buffer is
/// sized once to `maxParticles`; nothing allocates per frame.
class UiParticles : public Graphic {
public:
    UiParticles() { SetRaycastTarget(false); }

    int maxParticles = 24;
    float rateOverTime = 10;  // particles per second
    MinMaxCurve startLifetime = MinMaxCurve::FromTwoConstants(0.8f, 1.6f);
    MinMaxCurve startSpeed = MinMaxCurve::FromTwoConstants(10, 40);
    MinMaxCurve startSize = MinMaxCurve::FromTwoConstants(20, 50);
    /// Each particle's colour, drawn once at its birth; the graphic's colour tints it.
    MinMaxColor startColor;
    /// Real time by default: the skin screen and overlays run while the game is paused.
    bool useUnscaledTime = true;
    /// The picture of one particle; a plain square when unset.
    std::shared_ptr<Sprite> sprite;

    int ParticleCount() const { return alive; }
    void Clear() { alive = 0; }
    /// Advances the effect by `seconds` (called every frame).
    void Simulate(float seconds);

    const Texture* MainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }
    engine::Rect MainRegion() const override { return sprite ? sprite->region : engine::Rect{}; }
    void Populate(UiDrawList& list, Color drawColor) const override;
    bool HitTest(Vec2) const override { return false; }

    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };
    void EmitOne();

    std::vector<Particle> particles;  // [0, alive) are live
    int alive = 0;
    float emitCarry = 0;
};

}  // namespace engine
