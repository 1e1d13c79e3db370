#pragma once
#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace moonhop {

/// Marks a close, cancel or pause button as one the back key presses; the scene hands every
/// marked button to the device glue, so a renamed button keeps its place.
class BackKeyControl final : public engine::Component {};

namespace screen_kit {
/// Marks `button` for the back key and returns it.
engine::Button& ForBackKey(engine::Button& button);
}  // namespace screen_kit

}  // namespace moonhop
