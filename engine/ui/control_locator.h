#pragma once
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

/// The screen-pixel centre of the live, visible control (an object with a button) of this
/// name, top-most first, or nothing when no such control is drawn. Scripted taps use it so
/// they need no screen coordinates.
std::optional<Vec2> FindControlCentre(std::string_view name);

}  // namespace engine
