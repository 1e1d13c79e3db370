#pragma once
#include <vector>

#include "frontend/screens/screen_builders.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace moonhop {

class GameManager;

/// A button one of the builders made, named by where it sits, for a service that presses it.
struct NamedButton {
    const char* name;
    engine::Button* button;
};

/// What the screens of the game scene are made of, for the scene to hand on.
struct BuiltScreens {
    /// The screen roots by UIState value; 6 has no screen.
    std::vector<engine::GameObject*> roots;
    MainMenuScreen mainMenu;
    InGameScreen inGame;
    GameOverScreen gameOver;
    StageClearScreen stageClear;
    SkinScreen skin;
    CardScreen options;
    LanguageScreen language;
    CardScreen credits;
    OverlayPanels overlay;
    engine::Animator* canvasIntro = nullptr;  // the UI canvas's animator, which plays the lobby's intro
    PauseScreen pause;

    /// Every close, cancel, resume and pause button the back key may press, in draw order
    /// (the UI canvas's screens, then the overlay's messages); one a builder did not make is
    /// listed empty, for the device glue to name.
    std::vector<NamedButton> BackKeyButtons() const;
};

/// Builds every screen of the game scene under the UI canvas (main menu, in-play display,
/// pause, game over, stage clear, skin frame, options, language, credits) and the overlay
/// canvas with its panels and alert. Only the main menu starts shown.
BuiltScreens BuildScreens(GameManager& gm, engine::GameObject& uiCanvas, engine::GameObject& overlayCanvas);

}  // namespace moonhop
