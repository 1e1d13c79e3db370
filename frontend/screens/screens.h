#pragma once

namespace engine {
class GameObject;
}

namespace moonhop {

class GameManager;

/// Builds every screen of the game scene under the UI canvas (main menu, in-play display,
/// pause, game over, stage clear, skin frame, options, language, credits) and the overlay
/// canvas with its panels and alert, and wires them into the game manager's references.
void BuildScreens(GameManager& gm, engine::GameObject& uiCanvas, engine::GameObject& overlayCanvas);

}  // namespace moonhop
