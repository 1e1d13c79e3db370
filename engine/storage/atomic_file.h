#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
/// `path`, so a crash leaves either the old or the new contents, never a mix.
/// On failure returns false, leaves `path` untouched and puts the reason in `error`.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// While one lives, each atomic write leaves the sync of its folder (the step that makes the
/// rename itself durable) to the end of the outermost one, once per folder: a save that
/// replaces several files of one folder in a row waits on the disk once for the folder. The
/// files' contents are flushed and renamed in order as ever, so a kill keeps that order, and
/// when the batch ends everything is as durable as after separate writes.
class FolderSyncBatch {
public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;
};

/// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

/// What reading a stored file found. A file this process may not read (`NoAccess`) is not a
/// damaged one: it is neither moved nor written over. Anything that is not a regular file of
/// at most the given size (a folder, a pipe, a device, a link to one) is `NotAFile`, checked
/// on the opened file itself, before a byte is read, so nothing can block or flood the reader.
struct StoredFile {
    enum class Status { Read, Missing, NoAccess, NotAFile, Failed } status = Status::Missing;
    std::string bytes;  ///< when Read
    std::string error;  ///< otherwise: why, for one log line
};
StoredFile ReadStoredFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

/// Removes the temporaries a write of `path` left behind ("<name>.tmp-<pid>") when their
/// writer is gone; one whose process still runs may be mid-write and stays.
void RemoveAbandonedTemporaries(const std::filesystem::path& path);
/// The same for every file of `folder`: for a folder that holds only files written this way.
void RemoveAbandonedTemporariesIn(const std::filesystem::path& folder);

/// Renames a damaged file out of the way ("<name>.damaged-<n>"), keeping every earlier copy.
/// Returns the new path, or an empty path when nothing could be moved.
std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& path);

/// Hook for crash tests: called after the temporary file is complete, before the rename.
/// Returning false simulates the process dying at that moment (the rename never happens).
using BeforeRenameHook = bool (*)(const std::filesystem::path& temporary);
void SetBeforeRenameHookForTests(BeforeRenameHook hook);
/// Hook for tests: told of every folder sync, after it.
using FolderSyncHook = void (*)(const std::filesystem::path& folder);
void SetFolderSyncHookForTests(FolderSyncHook hook);

}  // namespace engine
