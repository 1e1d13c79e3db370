#pragma once
#include "engine/core/math.h"

namespace moonhop {

/// The screen's top-right corner in world units through the main camera; without a camera,
/// the reference 1080×1920 screen centred on the origin.
engine::Vec2 ScreenTopRightInWorld();
/// The world y of the screen's bottom edge through the main camera (reference screen without).
float ScreenBottomInWorld();

}  // namespace moonhop
