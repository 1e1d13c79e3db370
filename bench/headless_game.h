#pragma once
// The game as the headless binary runs it, for programs that drive it frame by frame.
#include <filesystem>

#include "engine/assets/asset_archive.h"
#include "engine/core/engine.h"
#include "engine/text/font_library.h"
#include "frontend/launch/launch_options.h"
#include "frontend/scenes/scenes.h"

namespace moonhop::bench {

/// Offline, headless, on the build's assets and the data folder `data`.
inline LaunchOptions HeadlessLaunch(const std::filesystem::path& data) {
    LaunchOptions launch;
    launch.assetsDir = MOONHOP_BIN_DIR;
    launch.dataDir = data.string();
    launch.headless = true;
    launch.offline = true;
    return launch;
}

/// Registers the game's scenes on `engine` and loads `scene`.
inline void LoadGame(engine::Engine& engine, const LaunchOptions& launch, int scene) {
    engine::AssetArchive::SetRoot(launch.assetsDir);
    engine::FontLibrary::Instance().SetFolder(std::filesystem::path(launch.assetsDir) / "fonts");
    RegisterScenes(engine.Scenes(), launch);
    engine.Scenes().LoadScene(scene);
}

}  // namespace moonhop::bench
