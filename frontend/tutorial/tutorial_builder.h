#pragma once

namespace moonhop {

class GameManager;

/// The tutorial layer of the game scene: its own canvas above the heads-up display with the
/// spotlight mask, the hand, the "FirstJump" page and the tutorial manager, wired into `gm`.
/// Call after the frog and the screens are built.
void BuildTutorial(GameManager& gm);

}  // namespace moonhop
