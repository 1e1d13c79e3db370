/*
 * Rescales a particle effect in place by multiplying its size, speed and x/y velocity settings.
 * Nothing remembers the original values, so a second call compounds: 0.5 twice leaves a start
 * speed range at a quarter.
 */
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "services/utilities/utilities.h"

namespace moonhop {

namespace {
using engine::MinMaxCurve;

/// The setting's lower and upper constants, scaled, as a two-constant range.
void ToTwoConstants(MinMaxCurve& setting, float scale) {
    // A range of 2 to 4 at scale 0.5 becomes 1 to 2.
    setting = MinMaxCurve::FromTwoConstants(setting.constantMin * scale, setting.constantMax * scale);
}
}  // namespace

void Utilities::SetResolutionParticle(engine::ParticleSystem& particle, float scale, bool useDefaultScale) {
    if (particle.startSize3D) {
        ToTwoConstants(particle.startSizeX, scale);
        ToTwoConstants(particle.startSizeY, scale);
        ToTwoConstants(particle.startSizeZ, scale);
    } else if (particle.startSize.mode == MinMaxCurve::Mode::Curve) {
        ToTwoConstants(particle.startSize, scale);
    } else if (particle.startSize.mode == MinMaxCurve::Mode::Constant) {
        particle.startSize.SetConstant(particle.startSize.Constant() * scale);
    }
    ToTwoConstants(particle.startSpeed, scale);
    ToTwoConstants(particle.velocityX, scale);
    ToTwoConstants(particle.velocityY, scale);
    // With `useDefaultScale` true the transform keeps the scale it already has.
    if (!useDefaultScale) particle.transform().SetLocalScale(engine::Vec3::One());
}

}  // namespace moonhop
