#pragma once
#include <cstdint>

namespace engine {

/// A small, fast, seedable generator (xoshiro128**) whose draws are the same on every
/// compiler: the standard distributions are implementation-defined, these are not.
class Rng {
public:
    explicit Rng(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    /// Uniform in [0, 1), 24 bits.
    float NextFloat01Exclusive();
    /// Uniform in [0, 1], both ends reachable.
    float NextFloat01Inclusive();
    /// Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    /// Uniform float in [min, max], both ends included.
    float Range(float min, float max);

private:
    uint32_t s[4];
};

/// The two streams of the game: gameplay (course draws, roulette, prices of chance)
/// and cosmetics (pitch, particles, fish), so a new sparkle never changes a course.
namespace random {
Rng& Gameplay();
Rng& Cosmetic();
/// Seeds both streams from one number (the --seed flag).
void SeedAll(uint64_t seed);
}  // namespace random

}  // namespace engine
