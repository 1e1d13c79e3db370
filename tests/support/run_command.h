#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

// Runs real programs from tests: the game's own tools and the .NET peer.
namespace moonhop::testing {

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

/// Runs `commandLine` through the shell, keeping stdout and stderr in files under `scratch`.
inline CommandResult RunCommand(const std::string& commandLine, const std::filesystem::path& scratch) {
    const auto out = scratch / "command.out";
    const auto err = scratch / "command.err";
    const int status =
        std::system((commandLine + " >" + ShellQuote(out.string()) + " 2>" + ShellQuote(err.string())).c_str());
    CommandResult result;
    result.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

/// The full path of a program on PATH, or empty.
inline std::filesystem::path FindProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) &&
            (std::filesystem::status(candidate, ec).permissions() & std::filesystem::perms::owner_exec) !=
                std::filesystem::perms::none) {
            return candidate;
        }
    }
    return {};
}

/// The progress file of the data folder `data`, dumped to canonical JSON by the save tool.
inline CommandResult DumpProgress(const std::filesystem::path& data, const std::filesystem::path& scratch) {
    return RunCommand(ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop-save") + " dump " +
                          ShellQuote((data / "playerData.save").string()),
                      scratch);
}

}  // namespace moonhop::testing
