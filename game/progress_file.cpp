#include "game/progress_file.h"

#include <cstdint>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "game/nrbf/nrbf.h"

namespace moonhop {

namespace {

// Far above any real record (a few kilobytes), low enough never to be a memory problem.
constexpr std::uintmax_t MAX_PROGRESS_FILE_BYTES = 16u << 20;

// A save that died before its rename leaves "<name>.tmp-<pid>" behind; it never holds the
// only copy of anything (the old file was still in place), so it can go.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    std::error_code ec;
    const std::string prefix = path.filename().string() + ".tmp-";
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(prefix)) std::filesystem::remove(it->path(), ec);
    }
}

// Why the bytes at `path` are not a progress record, or nothing when `bytes` holds them.
std::string ReadBytes(const std::filesystem::path& path, std::string& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot read its size: " + ec.message();
    if (size > MAX_PROGRESS_FILE_BYTES) return std::to_string(size) + " bytes, larger than any progress";
    std::string error;
    auto content = engine::ReadWholeFile(path, &error);
    if (!content) return error;
    bytes = std::move(*content);
    return {};
}

ProgressLoad Unreadable(const std::filesystem::path& path, std::string reason) {
    ProgressLoad load;
    load.outcome = ProgressLoad::Outcome::Unreadable;
    load.reason = std::move(reason);
    load.keptAs = engine::SetAsideDamagedFile(path);
    // By now `reason` has been moved from, so the text comes from `load.reason`. The set-aside
    // comes earlier because the message tells where the file went.
    std::string message = "progress that cannot be read: " + path.string() + ": " + load.reason;
    message += load.keptAs.empty() ? "; it could not be set aside" : "; kept as " + load.keptAs.string();
    engine::log::Warning(message + "; starting from first-run progress");
    return load;
}

}  // namespace

ProgressLoad LoadProgressFile(const std::filesystem::path& path) {
    RemoveStaleTemporaries(path);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return ProgressLoad{};
    std::string bytes;
    if (std::string problem = ReadBytes(path, bytes); !problem.empty()) return Unreadable(path, std::move(problem));
    nrbf::ReadResult read = nrbf::ReadPlayerData(bytes);
    if (!read) return Unreadable(path, std::move(read.error));
    ProgressLoad load;
    load.outcome = ProgressLoad::Outcome::Loaded;
    load.playerData = std::move(*read.playerData);
    return load;
}

// The record is encoded in memory before the write starts. Nothing here remembers an Inaccessible
// load, so the caller has to hold back the save itself.
bool SaveProgressFile(const std::filesystem::path& path, const PlayerData& data, std::string* error) {
    return engine::WriteFileAtomically(path, nrbf::WritePlayerData(data), error);
}

}  // namespace moonhop
