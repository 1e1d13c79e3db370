#pragma once
#include <optional>
#include <string>

#include "vocabulary/player_data.h"

namespace moonhop {

class GameManager;

/// Which copy of the progress start-up plays on when the cloud holds one.
enum class ProgressPick { Cloud, Local };

/// A record with nothing earned yet: stage 1, no currency, at most the starter skin, no
/// daily reward taken. It never counts as progress.
bool IsFirstRunRecord(const PlayerData& data);

/// The copy with more progress: the higher stage, then more skins, then more coins and
/// jewels together; a first-run record loses to real progress either way round. On a tie
/// this device keeps its own file (and sends it up): neither copy holds more.
ProgressPick PickProgress(const std::optional<PlayerData>& local, const PlayerData& cloud);

/// Start-up's cloud read: takes the cloud copy, or the local file where it holds more (and
/// then saves it, so the cloud catches up). A local file the cloud copy replaces is kept
/// beside it as "<name>.before-cloud". False, with nothing loaded, when the bytes are no
/// progress record.
bool LoadCloudProgress(GameManager& gm, const std::string& bytes);

}  // namespace moonhop
