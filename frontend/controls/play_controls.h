#pragma once

namespace engine {
class GameObject;
}

namespace moonhop {

class GameManager;

/// Puts the keyboard and controller ways in on the game scene: the menu focus beside the
/// event system, Start (or Pause) for the pause button, the keys hint on the overlay, and
/// the interface text size that follows its option.
void BuildPlayControls(GameManager& gm, engine::GameObject& eventSystem, engine::GameObject& overlay);

}  // namespace moonhop
