#include "vocabulary/enum_names.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace moonhop {

namespace {

// Looks a value up in a table whose first entry belongs to `first`; empty when outside.
template <typename Enum, std::size_t N>
std::string_view Lookup(Enum value, const std::array<std::string_view, N>& names, std::int32_t first = 0) {
    const auto index = static_cast<std::int64_t>(value) - first;
    if (index < 0 || index >= static_cast<std::int64_t>(N)) return {};
    return names[static_cast<std::size_t>(index)];
}

constexpr std::array<std::string_view, 7> PLAYER_STATE_NAMES = {"DEFAULT",  "READY",      "PLAYING", "PAUSING",
                                                                "GAMEOVER", "STAGECLEAR", "NONE"};
// Value 6 is a reserved hole: its name stays empty.
constexpr std::array<std::string_view, 11> UI_STATE_NAMES = {
    "MAINMENU", "INGAME", "PAUSE", "GAMEOVER", "STAGECLEAR", "SKIN", "", "OPTION", "BUYCOINS", "LANGUAGE", "CREDIT"};
constexpr std::array<std::string_view, 6> PATTERN_TYPE_NAMES = {"NONE", "EASY", "NORMAL", "HARD", "FEVER", "START"};
constexpr std::array<std::string_view, 7> MOON_ANIMATION_NAMES = {
    "MOON_LOBBY_IDLE", "GROW", "FROG_FALL", "DWINDLE", "DROP", "EGG_IDLE", "EGG_EXPLOSION"};
constexpr std::array<std::string_view, 7> MOON_TRIGGERS = {"lobby_idle", "grow",     "frogfall",     "dwindle",
                                                           "drop",       "egg_idle", "egg_explosion"};
constexpr std::array<std::string_view, 3> STARTING_POINT_NAMES = {"SCALE_DOWN", "SCALE_UP",
                                                                  "TRANSITION_FROM_UP_TO_DOWN"};
constexpr std::array<std::string_view, 3> STARTING_POINT_TRIGGERS = {"scaledown", "scaleup", ""};
constexpr std::array<std::string_view, 4> SCROLL_OBJECT_NAMES = {"BG_PLANT_A", "BG_PLANT_B", "BG_PLANT_C", "NONE"};
constexpr std::array<std::string_view, 2> CURRENCY_NAMES = {"COIN", "JEWEL"};
constexpr std::array<std::string_view, 3> DEVICE_NAMES = {"NONE", "PHONE", "TABLET"};
constexpr std::array<std::string_view, 15> LANGUAGE_NAMES = {
    "ENGLISH", "SPANISH", "RUSSIAN", "KOREAN",  "JAPANESE",  "FRENCH",    "PORTUGUESE", "GERMAN",
    "ITALIAN", "HINDI",   "ARABIC",  "TURKISH", "S_CHINESE", "T_CHINESE", "NONE"};

}  // namespace

std::string_view ToString(PlayerState value) { return Lookup(value, PLAYER_STATE_NAMES); }
std::string_view ToString(UIState value) { return Lookup(value, UI_STATE_NAMES); }
std::string_view ToString(PatternType value) { return Lookup(value, PATTERN_TYPE_NAMES, -1); }
std::string_view ToString(MoonAnimation value) { return Lookup(value, MOON_ANIMATION_NAMES); }
std::string_view ToString(StartingPointAnimation value) { return Lookup(value, STARTING_POINT_NAMES); }
std::string_view ToString(ScrollObject value) { return Lookup(value, SCROLL_OBJECT_NAMES); }
std::string_view ToString(CurrencyType value) { return Lookup(value, CURRENCY_NAMES); }
std::string_view ToString(DeviceType value) { return Lookup(value, DEVICE_NAMES, -1); }
std::string_view ToString(LANGUAGE_TYPE value) { return Lookup(value, LANGUAGE_NAMES); }

std::string_view TriggerName(MoonAnimation value) { return Lookup(value, MOON_TRIGGERS); }
std::string_view TriggerName(StartingPointAnimation value) { return Lookup(value, STARTING_POINT_TRIGGERS); }

}  // namespace moonhop
