#pragma once
#include <string>

namespace moonhop {

/// The per-user data folder: $XDG_DATA_HOME/moonhop, else ~/.local/share/moonhop.
std::string DefaultDataDir();
/// The read-only asset folder: the folder of the running binary.
std::string DefaultAssetsDir();

}  // namespace moonhop
