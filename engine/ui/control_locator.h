#pragma once
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Button;
class GameObject;

/// A drawn graphic fainter than this takes no press: scripted taps and the focus both skip it.
constexpr float INVISIBLE_ALPHA = 0.001f;

/// The button a press on this graphic would reach: the nearest live one at or above it.
Button* LiveButtonOf(GameObject& graphicObject);

/// The screen-pixel centre of the live, visible control (an object with a button) of this
/// name, top-most first, or nothing when no such control is drawn. Scripted taps use it so
/// they need no screen coordinates.
std::optional<Vec2> FindControlCentre(std::string_view name);

}  // namespace engine
