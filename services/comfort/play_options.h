#pragma once
#include <string_view>

#include "engine/core/signal.h"

namespace moonhop {

/// The player's ways-to-play and comfort switches, each off until chosen in Options.
enum class PlayOption {
    /// Hold any one input to slow time while the aim sweeps by itself; let go to jump.
    ONE_SWITCH,
    /// No fast flashes or shakes; the ending flight, zooms and fades calmer and shorter.
    REDUCED_MOTION,
    /// The interface's texts a size larger.
    LARGER_TEXT,
    /// States told by a shape or symbol as well as by red or green.
    COLOUR_CUES,
};

/// Kept in the settings store beside the sound and vibration switches (1 = on; absent or
/// anything else = off) and read where they matter: a read is one lookup, no allocation.
namespace play_options {
/// The text size factor while LARGER_TEXT is on.
inline constexpr float LARGER_TEXT_FACTOR = 1.2f;

std::string_view StoreKey(PlayOption option);
bool IsOn(PlayOption option);
/// Stores the switch, flushes the store and tells the listeners.
void Set(PlayOption option, bool on);
/// Raised after every change, with the option and its new state.
engine::Signal<PlayOption, bool>& Changed();
}  // namespace play_options

}  // namespace moonhop
