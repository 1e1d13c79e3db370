#include "app/data_folders.h"

#include <filesystem>

#include "engine/storage/user_folders.h"

namespace moonhop {

std::string DefaultDataDir() {
    std::string folder = engine::UserDataFolder("moonhop");
    return folder.empty() ? ".moonhop" : folder;
}

std::string DefaultAssetsDir() {
    // Beside the binary in a build folder; under share/moonhop in an installed tree.
    const std::filesystem::path program = engine::ProgramFolder();
    std::error_code ec;
    if (std::filesystem::exists(program / "assetbundle", ec)) return program.string();
    const std::filesystem::path installed = program.parent_path() / "share" / "moonhop";
    return std::filesystem::exists(installed / "assetbundle", ec) ? installed.string() : program.string();
}

}  // namespace moonhop
