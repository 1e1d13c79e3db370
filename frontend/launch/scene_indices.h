#pragma once

namespace moonhop {

/// The build indices of the two scenes of the game.
constexpr int SPLASH_SCENE = 0;
constexpr int GAME_SCENE = 1;

}  // namespace moonhop
