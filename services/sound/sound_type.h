#pragma once
#include <cstdint>

namespace moonhop {

/// The index of a clip in the game manager's clip table `soundEffects` (25 clips).
/// Variants of one kind sit next to each other so a caller draws among them by range.
enum class SoundType : std::int32_t {
    COIN_0 = 0,
    COIN_1 = 1,
    COIN_2 = 2,
    COIN_3 = 3,
    BUTTON_0 = 4,
    BUTTON_1 = 5,
    BUTTON_CLOSE = 6,
    BOUNCE_0 = 7,
    BOUNCE_1 = 8,
    JUMPING_BLOCK = 9,  ///< played on the protected channel
    JUMP_0 = 10,
    JUMP_1 = 11,
    JUMP_2 = 12,
    JUMP_3 = 13,
    GAME_CLEAR_0 = 14,
    GAME_CLEAR_1 = 15,
    GAME_OVER = 16,
    PURCHASE = 17,
    SKIN_SCROLL = 18,
    FROG_FALL_0 = 19,
    FROG_FALL_1 = 20,
    MOON_DROP = 21,
    BGM = 22,  ///< the background music; not played through the effect path
    TICK = 23,
    DAILY_REWARD_TITLE = 24,
};

inline constexpr int SOUND_TYPE_COUNT = 25;

/// The member's name, which is also the clip's file name ("COIN_0" → sound/COIN_0.wav).
constexpr const char* SoundTypeName(SoundType type) {
    constexpr const char* NAMES[SOUND_TYPE_COUNT] = {
        "COIN_0",       "COIN_1",       "COIN_2",   "COIN_3",      "BUTTON_0",
        "BUTTON_1",     "BUTTON_CLOSE", "BOUNCE_0", "BOUNCE_1",    "JUMPING_BLOCK",
        "JUMP_0",       "JUMP_1",       "JUMP_2",   "JUMP_3",      "GAME_CLEAR_0",
        "GAME_CLEAR_1", "GAME_OVER",    "PURCHASE", "SKIN_SCROLL", "FROG_FALL_0",
        "FROG_FALL_1",  "MOON_DROP",    "BGM",      "TICK",        "DAILY_REWARD_TITLE"};
    int i = static_cast<int>(type);
    return i >= 0 && i < SOUND_TYPE_COUNT ? NAMES[i] : "";
}

}  // namespace moonhop
