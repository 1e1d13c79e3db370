#pragma once
#include <string>

namespace moonhop {

/// The main menu's stage counter: "s/next" and the bar fill.
struct StageCounter {
    std::string text;
    float fill = 0;
};
StageCounter MainMenuStageCounter(int stage);

/// "stage/next multiple of ten at or above it" (7/10, 10/10, 11/20), as the game-over screen shows.
std::string StageOutOfNextTen(int stage);

/// "Stage 12" in the current language.
std::string StageLabel(int stage);

/// A progress fraction as a whole percentage without leading zeros ("0%", "42%", "100%").
std::string WholePercent(float fraction);

}  // namespace moonhop
