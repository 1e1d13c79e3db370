/*
 * Implements the random, rounding and lookup helpers. All draws here come from the shared gameplay
 * stream, so adding, removing or reordering one changes every later result of a seeded run.
 */
#include "services/utilities/utilities.h"

#include <cmath>

namespace moonhop {

namespace {
engine::Rng& Draws() { return engine::random::Gameplay(); }
}  // namespace

int Utilities::Clamp(int index, int min, int max) { return index < min ? min : (index > max ? max : index); }

// A rate of 1 or more always succeeds and a negative one never does; 0 still wins on a draw of
// exactly 0.
bool Utilities::SucceedInGamble(float rate) { return rate >= Draws().NextFloat01Inclusive(); }

int Utilities::RandomValue(int min, int range) { return Draws().Range(min, range); }

float Utilities::RandomValue(float min, float range) { return Draws().Range(min, range); }

int Utilities::RandomRoundToInt(float min, float range) { return RoundToInt(RandomValue(min, range)); }

engine::Vec3 Utilities::RandomNormalVector() {
    engine::Vec3 v{Draws().NextFloat01Inclusive(), Draws().NextFloat01Inclusive(), Draws().NextFloat01Inclusive()};
    // All three draws at 0 has no direction; any unit vector of the positive octant will do.
    return v.Length() > 0 ? v.Normalized() : engine::Vec3{1, 0, 0};
}

int Utilities::RoundToInt(float value) { return engine::mathf::RoundHalfEven(value); }

float Utilities::RoundToFloat(float value, int iDigit) {
    double scale = std::pow(10.0, iDigit);
    // 0.125 at two digits becomes 12.5, rounds to the even 12 and returns 0.12.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

int Utilities::PowToInt(float f, float p) { return engine::mathf::RoundHalfEven(std::pow(f, p)); }

float Utilities::Pow(float f, float p) { return std::pow(f, p); }

bool Utilities::IsExistInArray(int target, const std::vector<int>* array) {
    if (!array) return false;
    for (int v : *array) {
        if (v == target) return true;
    }
    return false;
}

bool Utilities::CheckingSpecialText(std::string_view txt) {
    // Hyphen, underscore, dot, comma and space are not in the set, so they pass.
    constexpr std::string_view SPECIAL = "~!@#$%^&*()=+|\\/:;?\"<>'";
    return txt.find_first_of(SPECIAL) != std::string_view::npos;
}

}  // namespace moonhop
