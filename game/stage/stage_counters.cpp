/*
 * Formats stage numbers and progress as text for the screens, along with the fill of the menu's
 * progress bar.
 */
#include "game/stage/stage_counters.h"

#include <cmath>

#include "engine/text/localization.h"

namespace moonhop {

namespace {
constexpr float PROGRESS_MULTIPLIER = 0.111f;

// Stage 7 gives 10, 10 stays 10 and 11 gives 20.
int NextTen(int stage) { return static_cast<int>(std::ceil(stage * 0.1)) * 10; }
std::string Pair(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }
}  // namespace

StageCounter MainMenuStageCounter(int s) {
    if (s <= 1) return {Pair(s, s + 9), 0};
    // The first ten count from stage 1, so stage 4 fills 3 × 0.111 = 0.333. Later tens count from
    // their multiple of ten: 13 fills 0.3, and 20 reads "20/30" with an empty bar.
    if (s <= 9) return {Pair(s, NextTen(s)), PROGRESS_MULTIPLIER * static_cast<float>(s - 1)};
    if (s % 10 == 0) return {Pair(s, s + 10), 0};
    return {Pair(s, NextTen(s)), static_cast<float>(s % 10) * 0.1f};
}

std::string StageOutOfNextTen(int stage) { return Pair(stage, NextTen(stage)); }

std::string StageLabel(int stage) {
    return engine::Localization::Instance().Translate("InGame_stage") + " " + std::to_string(stage);
}

// A fraction of 0.125 becomes 12.5 and so "13%".
std::string WholePercent(float fraction) {
    // Custom number formats round halves away from zero.
    return std::to_string(static_cast<int>(std::round(static_cast<double>(fraction) * 100.0))) + "%";
}

}  // namespace moonhop
