#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
/// `path`, so a crash leaves either the old or the new contents, never a mix.
/// On failure returns false, leaves `path` untouched and puts the reason in `error`.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

/// Renames a damaged file out of the way ("<name>.damaged-<n>"), keeping every earlier copy.
/// Returns the new path, or an empty path when nothing could be moved.
std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& path);

/// Hook for crash tests: called after the temporary file is complete, before the rename.
/// Returning false simulates the process dying at that moment (the rename never happens).
using BeforeRenameHook = bool (*)(const std::filesystem::path& temporary);
void SetBeforeRenameHookForTests(BeforeRenameHook hook);

}  // namespace engine
