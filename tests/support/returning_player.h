#pragma once
// A data folder as a player leaves it after a first launch: the notice acknowledged, so a run
// goes straight from the splash to the menu.
#include <filesystem>
#include <string>

#include "engine/storage/key_value_store.h"
#include "frontend/splash/splash_scene.h"
#include "support/run_command.h"

namespace moonhop::testing {

inline void MarkLaunchedBefore(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::KeyValueStore settings(dataDir / "settings.json");
    settings.SetInt(SplashScene::IS_LAUNCHED, 1);
    settings.Flush();
}

/// Writes the progress described by the canonical JSON file `json` into the data folder with the
/// save tool; the tool's exit code (0 on success).
inline int WriteProgressFile(const std::filesystem::path& dataDir, const std::string& json) {
    std::filesystem::create_directories(dataDir);
    auto r = RunCommand(ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop-save") + " write " + ShellQuote(json) +
                            " " + ShellQuote((dataDir / "playerData.save").string()),
                        dataDir);
    return r.exitCode;
}

}  // namespace moonhop::testing
