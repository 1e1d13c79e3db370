#pragma once
#include <optional>
#include <string>

#include "vocabulary/enums.h"

namespace moonhop {

/// What the command line tells the game itself (as opposed to the app shell).
struct LaunchOptions {
    std::string dataDir;                    // the player data folder
    std::string assetsDir;                  // the read-only asset folder
    bool offline = false;                   // the device reports no network
    std::optional<LANGUAGE_TYPE> language;  // play in this language, kept as the player's choice
    std::string timeUrl;                    // the server-time endpoint ("" = the setting, else the device clock)
    bool autoplay = false;                  // the built-in player plays
    int stages = 0;                         // autoplay: exit after this many clears (0 = never)
    std::string pattern;                    // play-test one pattern alone
    bool mirrored = false;                  // ... mirrored, as a course may place it
    std::string demo;                       // a demonstration scene instead of the game
    bool headless = false;
};

/// The options of this run, for the scenes' builders (set once, when the scenes are registered).
const LaunchOptions& CurrentLaunchOptions();
void SetLaunchOptions(const LaunchOptions& options);

}  // namespace moonhop
