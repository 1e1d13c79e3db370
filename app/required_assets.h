#pragma once
#include <string>

namespace moonhop {

/// Checks what the game cannot run without in the asset folder (set with AssetArchive::SetRoot):
/// every content archive whole, and the term table. Returns the first problem in one line, or
/// empty when all is there.
std::string CheckRequiredAssets(const std::string& assetsDir);

}  // namespace moonhop
