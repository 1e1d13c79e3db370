#pragma once
// A data folder as a player leaves it after a first launch: the notice acknowledged, so a run
// goes straight from the splash to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/key_value_store.h"
#include "frontend/splash/splash_scene.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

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

/// A returning player's data folder in a temporary folder, with the real game and the save tool
/// run on it: the notice acknowledged and, unless a test says otherwise, a new player's progress
/// who has had every daily reward (so no offer covers the menu).
class ReturningPlayer {
public:
    static nlohmann::json EveryDailyRewardCollected() {
        return nlohmann::json::parse(
            ReadFile(std::string(MOONHOP_SOURCE_DIR) + "/tests/app/data/every_daily_reward_collected.json"));
    }
    explicit ReturningPlayer(const nlohmann::json& progress = EveryDailyRewardCollected()) {
        MarkLaunchedBefore(data);
        WriteFile(dir / "progress.json", progress.dump());
        EXPECT_EQ(WriteProgressFile(data, (dir / "progress.json").string()), 0);
    }
    /// `lines` as a scripted-input file; its path, for `--input`.
    std::string Script(const std::string& lines, const std::string& name = "in.jsonl") {
        WriteFile(dir / name, lines);
        return ShellQuote((dir / name).string());
    }
    /// Runs the game headless on the folder with `args`; the trace it wrote.
    std::string Run(const std::string& args, const std::string& traceName = "trace.jsonl") {
        auto r = RunCommand(ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop") + " --headless --data-dir " +
                                ShellQuote(data.string()) + " --trace " + ShellQuote((dir / traceName).string()) + " " +
                                args,
                            dir.Path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ReadFile(dir / traceName);
    }
    /// The saved progress as the save tool dumps it.
    nlohmann::json SavedProgress() {
        auto r = RunCommand(ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop-save") + " dump " +
                                ShellQuote((data / "playerData.save").string()),
                            dir.Path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(r.out, nullptr, false);
    }

    TempDir dir;
    std::filesystem::path data = dir / "data";
};

}  // namespace moonhop::testing
