/*
 * Keeps the option switches in the preferences store with no cached copy; a change is written and
 * flushed before listeners hear of it, so a listener calling IsOn reads the new state.
 */
#include "services/comfort/play_options.h"

#include "engine/core/trace.h"
#include "engine/storage/key_value_store.h"

namespace moonhop::play_options {

// These keys are what saved choices are found by: rename one and that option reads as off.
std::string_view StoreKey(PlayOption option) {
    switch (option) {
        case PlayOption::ONE_SWITCH: return "UserOneSwitchToggle";
        case PlayOption::REDUCED_MOTION: return "UserReducedMotionToggle";
        case PlayOption::LARGER_TEXT: return "UserLargerTextToggle";
        case PlayOption::COLOUR_CUES: return "UserColourCuesToggle";
    }
    return {};
}

bool IsOn(PlayOption option) { return engine::Prefs::GetInt(StoreKey(option)) == 1; }

void Set(PlayOption option, bool on) {
    engine::Prefs::SetInt(StoreKey(option), on ? 1 : 0);
    engine::Prefs::Save();
    engine::trace::Emit("option", {{"key", StoreKey(option)}, {"on", on}});
    // Raised even when the value equals the stored one.
    Changed().Raise(option, on);
}

engine::Signal<PlayOption, bool>& Changed() {
    static engine::Signal<PlayOption, bool> changed;
    return changed;
}

}  // namespace moonhop::play_options
