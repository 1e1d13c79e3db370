/*
 * Stores each saved game as a data file and a meta file in a cloud folder and hands results back
 * through `later`. Open gives a handle with the version it found, and Read and Commit refuse a
 * handle that is not open. Their file work relies on Inspect, which compares the data with the
 * size and checksum in the meta file and sets a mismatching file aside. Open and Read touch the
 * disk when the queued answer runs, while Commit writes at once and delays only the answer.
 */
#include "platform/desktop/desktop_saved_games.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/atomic_file.h"

namespace moonhop {

namespace {
constexpr std::uintmax_t MAX_SAVED_GAME_BYTES = 16u << 20;

std::string Checksum(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;  // 64-bit FNV-1a
    // The bytes must be unsigned: a negative char would be widened with ones and flip the high
    // bits of h. The product simply wraps at 64 bits.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    // Holds 16 zero-padded hex digits and the ending null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}
}  // namespace

DesktopSavedGames::DesktopSavedGames(std::filesystem::path cloudFolder, std::vector<std::string> failingRequests,
                                     std::function<void(std::function<void()>)> answerLater)
    : folder(std::move(cloudFolder)), failing(std::move(failingRequests)), later(std::move(answerLater)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) engine::log::Warning("cloud folder " + folder.string() + ": " + ec.message() + "; saved games will fail");
}

bool DesktopSavedGames::Fails(const std::string& request) const {
    return std::find(failing.begin(), failing.end(), request) != failing.end();
}

std::filesystem::path DesktopSavedGames::DataPath(const std::string& name) const { return folder / name; }
std::filesystem::path DesktopSavedGames::MetaPath(const std::string& name) const {
    return folder / (name + ".meta.json");
}

// Although const, this can rename a file on disk. Once a damaged file has been moved, the next
// call finds no data file and returns the meta file's version as undamaged.
DesktopSavedGames::Record DesktopSavedGames::Inspect(const std::string& name) const {
    Record record;
    engine::StoredFile meta = engine::ReadStoredFile(MetaPath(name), 4096);
    nlohmann::json json = meta.status == engine::StoredFile::Status::Read
                              ? nlohmann::json::parse(meta.bytes, nullptr, false)
                              : nlohmann::json();
    // Anything but a non-negative integer, such as -2 or "3" in quotes, leaves the version at 0,
    // the same as for a game never saved.
    if (json.is_object() && json.value("version", nlohmann::json()).is_number_unsigned())
        record.version = json["version"];
    engine::StoredFile data = engine::ReadStoredFile(DataPath(name), MAX_SAVED_GAME_BYTES);
    if (data.status == engine::StoredFile::Status::Missing) return record;
    // Bytes that are not the ones last committed (cut short, overwritten, unreadable) are
    // never handed out as the player's progress.
    bool matches = data.status == engine::StoredFile::Status::Read && json.is_object() &&
                   json.value("size", -1LL) == static_cast<long long>(data.bytes.size()) &&
                   json.value("fnv1a", std::string()) == Checksum(data.bytes);
    // Data without a readable meta file also ends up here, since there is then no size or checksum
    // to confirm it.
    if (!matches) {
        std::filesystem::path aside = engine::SetAsideDamagedFile(DataPath(name));
        engine::log::Warning("cloud saved game " + DataPath(name).string() + " is damaged; kept as " + aside.string());
        engine::trace::Emit("cloud", {{"step", "damaged"}, {"kept", aside.filename().string()}});
        record.damaged = true;
    }
    return record;
}

void DesktopSavedGames::Open(bool signedIn, const std::string& name, GameService::OpenCallback done) {
    // The lambda holds `this`, so the queue behind `later` must not run it after this object is
    // gone.
    later([this, signedIn, name, done = std::move(done)] {
        if (!signedIn) return done(SavedGameStatus::NotAuthenticated, {name});
        if (Fails("open")) return done(SavedGameStatus::InternalError, {name});
        Record record = Inspect(name);
        if (record.damaged) return done(SavedGameStatus::Damaged, {name});
        done(SavedGameStatus::Success, {name, true, record.version});
    });
}

void DesktopSavedGames::Read(bool signedIn, const SavedGameHandle& game, GameService::ReadCallback done) {
    later([this, signedIn, game, done = std::move(done)] {
        if (!signedIn) return done(SavedGameStatus::NotAuthenticated, {});
        if (!game.isOpen || Fails("read")) return done(SavedGameStatus::InternalError, {});
        if (Inspect(game.name).damaged) return done(SavedGameStatus::Damaged, {});
        // Inspect does not return the bytes, so they are read again here. A missing file gives
        // Success with empty bytes, which is how a game never saved looks to the caller.
        engine::StoredFile data = engine::ReadStoredFile(DataPath(game.name), MAX_SAVED_GAME_BYTES);
        done(SavedGameStatus::Success, data.status == engine::StoredFile::Status::Read ? data.bytes : std::string());
    });
}

void DesktopSavedGames::Commit(bool signedIn, const SavedGameHandle& game, const std::string& bytes,
                               GameService::CommitCallback done) {
    // Written on the call, answered later: a commit made while quitting still reaches the folder.
    SavedGameStatus status = Write(signedIn, game, bytes);
    later([status, done = std::move(done)] {
        if (done) done(status);
    });
}

SavedGameStatus DesktopSavedGames::Write(bool signedIn, const SavedGameHandle& game, const std::string& bytes) {
    if (!signedIn) return SavedGameStatus::NotAuthenticated;
    if (!game.isOpen || Fails("commit")) return SavedGameStatus::InternalError;
    // Also sets damaged bytes aside before the new ones take their place.
    Record record = Inspect(game.name);
    if (record.version != game.version) {
        // Another device wrote since this one opened: the newest commit is kept.
        engine::trace::Emit(
            "cloud", {{"step", "conflict"}, {"opened", game.version}, {"found", record.version}, {"kept", "newest"}});
    }
    // Counts on from the version in the folder, not from the handle: opened at 3 and found at 5,
    // the commit becomes 6.
    nlohmann::json meta{{"version", record.version + 1}, {"size", bytes.size()}, {"fnv1a", Checksum(bytes)}};
    std::string error;
    // The meta file is written only after the data succeeded, so a failed data write leaves the
    // old bytes beside the size and checksum that belong to them.
    bool ok = engine::WriteFileAtomically(DataPath(game.name), bytes, &error) &&
              engine::WriteFileAtomically(MetaPath(game.name), meta.dump(), &error);
    if (!ok) engine::log::Once("cloud-commit", engine::LogLevel::Warning, "cloud saved game not written: " + error);
    return ok ? SavedGameStatus::Success : SavedGameStatus::InternalError;
}

}  // namespace moonhop
