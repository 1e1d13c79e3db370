#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// A log file that lines are added to and that never grows past a bound: once a line would
/// take it past `maxBytes`, the file becomes "<name>.1" (replacing the older one) and a new one
/// starts, so the newest lines are always kept and the two together stay under twice the bound.
/// Only a regular file is appended to, opened without blocking: a pipe or a device in its place
/// is refused, never waited on.
class AppendLog {
public:
    AppendLog(std::filesystem::path file, std::uintmax_t maxBytes);
    /// Adds `line` (with its own line end); false and the reason in `error` when it could not.
    bool Append(std::string_view line, std::string* error);
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    std::uintmax_t maxBytes;
};

}  // namespace engine
