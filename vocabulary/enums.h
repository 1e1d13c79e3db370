#pragma once
#include <cstdint>

// The shared enumerations of the game. Their numbers are fixed: they are stored in the
// progress file, index scene arrays (screen roots, pattern archives, name tables) and are
// passed as plain integers by scene buttons. Every one is a 32-bit signed integer.

namespace moonhop {

/// The state of play held by the game manager.
enum class PlayerState : std::int32_t {
    DEFAULT = 0,  ///< main menu: no stage in play
    READY = 1,    ///< a stage is built; the frog waits for its first jump
    PLAYING = 2,
    PAUSING = 3,
    GAMEOVER = 4,
    STAGECLEAR = 5,
    NONE = 6,  ///< only as the remembered previous state when there is none
};

/// The message panels of the screen overlay; the numbers index the game manager's panels.
enum class ScreenMessage : std::int32_t {
    SKIN_PURCHASE = 0,  ///< the purchase confirmation of a skin
    COIN_OFFER = 1,
    QUIT_PROMPT = 2,  ///< what the back key asks on the main menu
    ALERT = 3,
};

/// The visible screen; 0–10 also index the game manager's screen roots (6 is unused).
enum class UIState : std::int32_t {
    MAINMENU = 0,
    INGAME = 1,
    PAUSE = 2,
    GAMEOVER = 3,
    STAGECLEAR = 4,
    SKIN = 5,
    OPTION = 7,
    BUYCOINS = 8,
    LANGUAGE = 9,
    CREDIT = 10,
};

/// The pool an obstacle pattern comes from; 0–4 index the pattern archives.
enum class PatternType : std::int32_t {
    NONE = -1,
    EASY = 0,
    NORMAL = 1,
    HARD = 2,
    FEVER = 3,
    START = 4,  ///< the fixed patterns of the tutorial stages 1–10
};

/// A state of the moon's animator; each fires one trigger (see TriggerName).
enum class MoonAnimation : std::int32_t {
    MOON_LOBBY_IDLE = 0,
    GROW = 1,
    FROG_FALL = 2,
    DWINDLE = 3,
    DROP = 4,
    EGG_IDLE = 5,
    EGG_EXPLOSION = 6,
};

/// The animation of the starting-point object at the bottom of a stage.
enum class StartingPointAnimation : std::int32_t {
    SCALE_DOWN = 0,
    SCALE_UP = 1,
    TRANSITION_FROM_UP_TO_DOWN = 2,  ///< played by the moon on the object, no trigger of its own
};

/// Which set of scrolling background plants is shown.
enum class ScrollObject : std::int32_t {
    BG_PLANT_A = 0,
    BG_PLANT_B = 1,
    BG_PLANT_C = 2,
    NONE = 3,  ///< all hidden
};

enum class CurrencyType : std::int32_t {
    COIN = 0,
    JEWEL = 1,
};

enum class DeviceType : std::int32_t {
    NONE = -1,
    PHONE = 0,
    TABLET = 1,
};

/// The interface languages; the name is what the localization layer is given, the value
/// is what is stored for the player's choice (NONE is never stored).
enum class LANGUAGE_TYPE : std::int32_t {
    ENGLISH = 0,
    SPANISH = 1,
    RUSSIAN = 2,
    KOREAN = 3,
    JAPANESE = 4,
    FRENCH = 5,
    PORTUGUESE = 6,
    GERMAN = 7,
    ITALIAN = 8,
    HINDI = 9,
    ARABIC = 10,
    TURKISH = 11,
    S_CHINESE = 12,
    T_CHINESE = 13,
    NONE = 14,
};

}  // namespace moonhop
