#pragma once
#include "engine/core/component.h"

namespace engine {

/// Lets touches reach the graphics of the canvas on the same object. Disabling it makes the
/// whole canvas ignore touches (an input blocker does this) while it stays visible.
class CanvasTouchReceiver : public Component {};

}  // namespace engine
