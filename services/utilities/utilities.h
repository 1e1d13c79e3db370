#pragma once
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
class ParticleSystem;
}

namespace moonhop {

/// Small stateless helpers any part of the game may call. Random draws use the gameplay
/// stream unless a generator is passed, so a seeded run repeats.
class Utilities {
public:
    /// One buzz: 100 ms when strong, 20 ms otherwise (callers check the vibration switch).
    static void Vibrate(bool strong);

    /// `index` limited to [min, max].
    static int Clamp(int index, int min, int max);
    /// True when `rate` >= a uniform draw from [0, 1] (both ends included).
    static bool SucceedInGamble(float rate);
    /// Uniform integer from `min` up to but excluding `range`; `min` when the range is empty.
    static int RandomValue(int min, int range);
    /// Uniform float from `min` to `range`, both ends included.
    static float RandomValue(float min, float range);
    /// The float draw rounded to the nearest integer, halves to even.
    static int RandomRoundToInt(float min, float range);
    /// Three independent uniform draws from [0, 1], normalised to length 1.
    static engine::Vec3 RandomNormalVector();
    static int RoundToInt(float value);
    /// `value` rounded to `iDigit` decimal places, halves to even.
    static float RoundToFloat(float value, int iDigit);
    static int PowToInt(float f, float p);
    static float Pow(float f, float p);
    /// Fisher–Yates with a generator seeded with `seed`: the same seed gives the same order.
    template <class T>
    static std::vector<T>& ShuffleList(std::vector<T>& list, int seed);
    /// Removes the element at oldIndex and inserts it at newIndex (counted after the removal).
    template <class T>
    static std::vector<T>& MoveIdx(std::vector<T>& list, int oldIndex, int newIndex);
    /// False for a missing array; true when any element equals `target`.
    static bool IsExistInArray(int target, const std::vector<int>* array);
    /// True when `txt` holds any of ~ ! @ # $ % ^ & * ( ) = + | \ / : ; ? " < > '
    static bool CheckingSpecialText(std::string_view txt);
    /// Multiplies a particle effect's start size, start speed and x/y velocity over lifetime
    /// by `scale` (as two-constant ranges); resets the effect's local scale unless told not to.
    static void SetResolutionParticle(engine::ParticleSystem& particle, float scale, bool useDefaultScale);
};

template <class T>
std::vector<T>& Utilities::ShuffleList(std::vector<T>& list, int seed) {
    engine::Rng rng(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
    const int count = static_cast<int>(list.size());
    for (int index = 0; index < count - 1; ++index) {
        int j = rng.Range(index, count);
        std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(index)]);
    }
    return list;
}

template <class T>
std::vector<T>& Utilities::MoveIdx(std::vector<T>& list, int oldIndex, int newIndex) {
    const int count = static_cast<int>(list.size());
    if (oldIndex < 0 || oldIndex >= count || oldIndex == newIndex) return list;
    T item = std::move(list[static_cast<size_t>(oldIndex)]);
    list.erase(list.begin() + oldIndex);
    newIndex = std::clamp(newIndex, 0, count - 1);
    list.insert(list.begin() + newIndex, std::move(item));
    return list;
}

}  // namespace moonhop
