/*
 * Reads and writes the progress file and sorts failed reads by what may happen to the file next.
 * Contents that are no progress record get the file set aside, while a file that could not be
 * opened or read stays where it is. Callers tell the cases apart by the outcome.
 */
#include "game/save/progress_file.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "game/nrbf/nrbf.h"

namespace moonhop {

namespace {

// Far above any real record (a few kilobytes), low enough never to be a memory problem.
constexpr std::uintmax_t MAX_PROGRESS_FILE_BYTES = 16u << 20;

ProgressLoad Unreadable(const std::filesystem::path& path, std::string reason) {
    ProgressLoad load;
    load.outcome = ProgressLoad::Outcome::Unreadable;
    load.reason = std::move(reason);
    // An empty path back means the file could not be set aside, which the message below reports.
    load.keptAs = engine::SetAsideDamagedFile(path);
    std::string message = "progress that cannot be read: " + path.string() + ": " + load.reason;
    message += load.keptAs.empty() ? "; it could not be set aside" : "; kept as " + load.keptAs.string();
    engine::log::Warning(message + "; starting from first-run progress");
    return load;
}

ProgressLoad Inaccessible(const std::filesystem::path& path, std::string reason) {
    ProgressLoad load;
    load.outcome = ProgressLoad::Outcome::Inaccessible;
    load.reason = std::move(reason);
    engine::log::Warning("progress that may not be read: " + path.string() + ": " + load.reason +
                         "; it is left as it is and nothing is saved over it");
    return load;
}

}  // namespace

ProgressLoad LoadProgressFile(const std::filesystem::path& path) {
    // A save that died before its rename never held the only copy (the old file was in place).
    engine::RemoveAbandonedTemporaries(path);
    using Status = engine::StoredFile::Status;
    engine::StoredFile file = engine::ReadStoredFile(path, MAX_PROGRESS_FILE_BYTES);
    switch (file.status) {
        case Status::Missing: return ProgressLoad{};
        // A failed read says nothing about the contents, so it counts as no access: setting the
        // file aside here could take away good progress.
        case Status::NoAccess:
        case Status::Failed: return Inaccessible(path, std::move(file.error));
        case Status::NotAFile: return Unreadable(path, std::move(file.error));
        case Status::Read: break;
    }
    nrbf::ReadResult read = nrbf::ReadPlayerData(file.bytes);
    if (!read) return Unreadable(path, std::move(read.error));
    ProgressLoad load;
    load.outcome = ProgressLoad::Outcome::Loaded;
    load.playerData = std::move(*read.playerData);
    return load;
}

// Does not look at how an earlier load ended: a caller that got Inaccessible has to hold the save
// back itself.
bool SaveProgressFile(const std::filesystem::path& path, const PlayerData& data, std::string* error) {
    return engine::WriteFileAtomically(path, nrbf::WritePlayerData(data), error);
}

}  // namespace moonhop
