#include "app/data_folders.h"

#include <cstdlib>
#include <filesystem>

namespace moonhop {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/moonhop";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/moonhop";
    return ".moonhop";
}

std::string DefaultAssetsDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

}  // namespace moonhop
