#pragma once
#include <vector>

#include "platform/game_service.h"

namespace moonhop {

/// The achievements the desktop game service is configured with, in display order: its own
/// identifiers, the terms of their names and descriptions, and the step totals.
const std::vector<AchievementDescription>& LocalAchievementTable();

}  // namespace moonhop
