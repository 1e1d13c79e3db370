#pragma once
#include "engine/core/math.h"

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
/// The in-play hints the moon shows while a stage waits for its first launch.
inline constexpr const char* START_HINT = "StartHint";
inline constexpr const char* STAGE_BANNER = "StageBanner";
engine::GameObject& BuildPauseScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildGameOverScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildStageClearScreen(GameManager& gm, engine::GameObject& canvas);
/// Names inside the stage-clear screen that the moon's ending drives.
inline constexpr const char* CLEAR_GROUP = "ClearGroup";
inline constexpr const char* CLEARED_STAGE_TEXT = "ClearedStageText";
inline constexpr const char* CONTINUE_BUTTON_NAME = "ContinueButton";
engine::GameObject& BuildSkinScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildOptionsScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildLanguageScreen(GameManager& gm, engine::GameObject& canvas);
engine::GameObject& BuildCreditsScreen(GameManager& gm, engine::GameObject& canvas);
/// The goal buttons above the menu's bottom row.
void BuildDailyMissionButton(GameManager& gm, engine::GameObject& parent, engine::Vec2 position);
void BuildAchievementButton(GameManager& gm, engine::GameObject& parent, engine::Vec2 position);
/// Opens the game service's achievements screen over everything (once).
inline constexpr const char* ACHIEVEMENTS_SCREEN = "AchievementsUI";
void ShowAchievementsScreen();
/// The overlay canvas's four message panels, the counter box and the alert.
void BuildOverlayPanels(GameManager& gm, engine::GameObject& overlayCanvas);

}  // namespace moonhop
