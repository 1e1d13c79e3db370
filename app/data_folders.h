#pragma once
#include <string>

namespace moonhop {

/// The per-user data folder the platform gives (on Linux $XDG_DATA_HOME/moonhop, else
/// ~/.local/share/moonhop).
std::string DefaultDataDir();
/// The read-only asset folder: the folder of the running binary, or share/moonhop beside it
/// in an installed tree.
std::string DefaultAssetsDir();

}  // namespace moonhop
