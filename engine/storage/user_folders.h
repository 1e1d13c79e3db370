#pragma once
#include <string>

namespace engine {

/// The folder of the running program, as the platform tells it ("." when it cannot).
std::string ProgramFolder();
/// The per-user folder where `app` may write (on Linux $XDG_DATA_HOME/app, else
/// ~/.local/share/app; in a browser a folder of the page's file system); empty when the
/// platform has none.
std::string UserDataFolder(const char* app);

}  // namespace engine
