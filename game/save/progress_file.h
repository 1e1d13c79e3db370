#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "vocabulary/player_data.h"

namespace moonhop {

/// The progress file's name inside the player's data folder.
inline constexpr std::string_view PROGRESS_FILE_NAME = "playerData.save";

/// What loading the progress file found.
struct ProgressLoad {
    enum class Outcome { Loaded, Missing, Unreadable, Inaccessible };
    Outcome outcome = Outcome::Missing;
    PlayerData playerData;  ///< when Loaded
    std::string reason;     ///< when Unreadable or Inaccessible: why, for the log
    /// When Unreadable: where the damaged file now is. Empty when it could not be moved: it
    /// is still at the path, and a save before the player has made progress would destroy it.
    std::filesystem::path keptAs;
};

/// Reads the progress file. Missing means a first run. A damaged file (or something that is
/// not a file) is reported once in the log as progress that cannot be read and renamed aside,
/// so the next save can never write over it; the caller starts from the first-run defaults.
/// A file this process may not read (permissions, a failing disk) is Inaccessible: reported
/// in one line and left where it is; the caller must not save over it.
ProgressLoad LoadProgressFile(const std::filesystem::path& path);

/// Writes the record to a temporary file beside `path` and renames it over the old one,
/// so a crash at any moment leaves either the old or the new progress, whole.
bool SaveProgressFile(const std::filesystem::path& path, const PlayerData& data, std::string* error = nullptr);

}  // namespace moonhop
