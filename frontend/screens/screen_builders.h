#pragma once

namespace engine {
class GameObject;
}

namespace moonhop {

class GameManager;

// One builder per screen. Each makes its screen's root under the UI canvas, wires the game
// manager's references to its parts and returns the root (inactive screens are switched
// by the game manager).
engine::GameObject& BuildMainMenuScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildInGameScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildPauseScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildGameOverScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildStageClearScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildSkinScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildOptionsScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildLanguageScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildCreditsScreen(GameManager& gm, engine::GameObject& canvas);
/// The overlay canvas's four message panels, the counter box and the alert.
void BuildOverlayPanels(GameManager& gm, engine::GameObject& overlayCanvas);

}  // namespace moonhop
