#pragma once
#include <string_view>

#include "vocabulary/enums.h"

// Member names as the trace and the localization layer print them ("READY", "ENGLISH").
// A value outside the enumeration gives an empty name, so a bad integer from a scene
// button or a file never reads past a table.

namespace moonhop {

std::string_view ToString(PlayerState value);
std::string_view ToString(UIState value);
std::string_view ToString(PatternType value);
std::string_view ToString(MoonAnimation value);
std::string_view ToString(StartingPointAnimation value);
std::string_view ToString(ScrollObject value);
std::string_view ToString(CurrencyType value);
std::string_view ToString(DeviceType value);
std::string_view ToString(LANGUAGE_TYPE value);

/// The animator trigger a moon state fires ("lobby_idle", "grow", ...).
std::string_view TriggerName(MoonAnimation value);
/// The trigger of the starting-point object; empty for TRANSITION_FROM_UP_TO_DOWN,
/// which the moon plays on it instead.
std::string_view TriggerName(StartingPointAnimation value);

}  // namespace moonhop
