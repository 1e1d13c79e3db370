/*
 * Produces repeatable pseudo-random numbers from a state of four 32-bit words. Every draw comes
 * from NextU32, and the float and range methods reshape its result. Two separate static generators
 * keep gameplay and cosmetic draws from shifting each other.
 */
#include "engine/core/random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Rng::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Each call advances x, so the two results differ.
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s[0] = static_cast<uint32_t>(a);
    s[1] = static_cast<uint32_t>(a >> 32);
    s[2] = static_cast<uint32_t>(b);
    s[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would yield zeros forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t Rng::NextU32() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// The top 24 bits fit a float exactly; the largest result is 16777215/16777216, just under 1.
float Rng::NextFloat01Exclusive() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Rng::NextFloat01Inclusive() {
    // 2^24 + 1 equally likely outcomes so that 1.0 itself can be drawn.
    uint32_t v;
    constexpr uint32_t OUTCOMES = (1u << 24) + 1;
    constexpr uint32_t LIMIT = 0xFFFFFFFFu - (0xFFFFFFFFu % OUTCOMES);
    do {
        v = NextU32();
    } while (v >= LIMIT);
    return static_cast<float>(v % OUTCOMES) * (1.0f / 16777216.0f);
}

int Rng::Range(int min, int maxExclusive) {
    // An empty range draws nothing, so the stream does not advance.
    if (maxExclusive <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejects the uneven tail so every remainder is equally likely: for span 10 the limit is
    // 4294967290, and the top six values are redrawn.
    uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % span);
    uint32_t v;
    do {
        v = NextU32();
    } while (v >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + v % span);
}

float Rng::Range(float min, float max) { return min + (max - min) * NextFloat01Inclusive(); }

namespace random {
Rng& Gameplay() {
    static Rng rng(0x4D4F4F4E);
    return rng;
}
Rng& Cosmetic() {
    static Rng rng(0x484F50);
    return rng;
}
void SeedAll(uint64_t seed) {
    // The streams get different seeds: 5 gives 11 and 12.
    Gameplay().Seed(seed * 2 + 1);
    Cosmetic().Seed(seed * 2 + 2);
}
}  // namespace random

}  // namespace engine
