#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/min_max_curve.h"
#include "engine/render/renderable.h"
#include "engine/render/texture.h"

namespace engine {

/// Emits, moves and draws small sprites: rates and bursts, lifetime, speed, size and colour
/// over life, random start colour. Particles live in a buffer sized once to `maxParticles`.
/// A pooled one-shot effect waits for HasStopped() (or `onStopped`) before going back.
class ParticleSystem : public Renderable {
public:
    enum class Space { World, Local };
    enum class Shape { Point, Circle, Cone };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
        int cycles = 1;  // 0 = every interval while playing
        float interval = 0.1f;
    };

    // Main settings.
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;  // play each time the object is enabled
    MinMaxCurve startLifetime = MinMaxCurve::FromConstant(1);
    MinMaxCurve startSpeed = MinMaxCurve::FromConstant(2);
    MinMaxCurve startSize = MinMaxCurve::FromConstant(0.2f);
    bool startSize3D = false;  // per-axis start size (x, y used; z kept for data)
    MinMaxCurve startSizeX = MinMaxCurve::FromConstant(0.2f);
    MinMaxCurve startSizeY = MinMaxCurve::FromConstant(0.2f);
    MinMaxCurve startSizeZ = MinMaxCurve::FromConstant(0.2f);
    MinMaxCurve startRotation = MinMaxCurve::FromConstant(0);  // degrees
    MinMaxColor startColor;
    float gravityModifier = 0;  // times 9.81 units/s² downwards
    Space simulationSpace = Space::World;
    bool useUnscaledTime = false;
    int maxParticles = 200;

    // Emission.
    MinMaxCurve rateOverTime = MinMaxCurve::FromConstant(10);  // particles per second
    std::vector<Burst> bursts;

    // Shape: particles leave along the object's up (+y) within `angle` degrees either side (cone),
    // or outward from a circle of `radius`.
    Shape shape = Shape::Cone;
    float radius = 0;
    float angle = 25;

    // Over lifetime (x, y in world units per second; z kept as data).
    bool velocityOverLifetimeEnabled = false;
    MinMaxCurve velocityX, velocityY, velocityZ;
    bool colorOverLifetimeEnabled = false;
    ColorGradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    MinMaxCurve sizeOverLifetime = MinMaxCurve::FromCurve(AnimationCurve::Constant(1));

    /// The picture of one particle; a soft round dot when unset.
    std::shared_ptr<Sprite> sprite;
    /// Called once when the system has stopped and its last particle has died.
    std::function<void()> onStopped;

    void Play();
    /// Stops emitting; live particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    /// Emits `count` particles now.
    void Emit(int count);
    /// Playing: emitting, or a finished cycle whose particles still live.
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return emitting; }
    /// Not playing and no particle alive.
    bool HasStopped() const { return !playing && alive == 0; }
    int ParticleCount() const { return alive; }
    /// Advances the simulation by `seconds` (the engine calls it every frame).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Draw(RenderContext& context) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        Vec2 startSize;
        float rotation = 0;
        Color color;
        float random = 0;  // fixed per particle, for two-constant and two-curve settings
    };
    void EmitOne();
    void RunEmission(float from, float to);
    void Finish();

    std::vector<Particle> particles;  // [0, alive) are live
    int alive = 0;
    bool playing = false;
    bool emitting = false;
    float cycleTime = 0;
    float emitCarry = 0;
    std::vector<int> burstFired;  // cycles fired per burst
};

}  // namespace engine
