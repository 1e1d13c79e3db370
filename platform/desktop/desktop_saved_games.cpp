/*
 * Keeps each saved game as one file in a folder that several devices may share. Open and Read do
 * their work inside the closure given to `later`, while Commit writes at once and defers just its
 * answer. They look at the disk through Inspect, which turns to an older pair of files when the
 * single one is absent. Open hands out a version number that comes back with Commit, where a
 * difference shows that another device wrote in between. Nothing read is kept between calls, so
 * each request sees the folder as it is then.
 */
#include "platform/desktop/desktop_saved_games.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/atomic_file.h"
#include "platform/desktop/saved_game_file.h"

namespace moonhop {

namespace {
constexpr std::uintmax_t MAX_SAVED_GAME_BYTES = 16u << 20;
constexpr std::uintmax_t MAX_LEGACY_META_BYTES = 4096;
using Status = engine::StoredFile::Status;
}  // namespace

DesktopSavedGames::DesktopSavedGames(std::filesystem::path cloudFolder, std::vector<std::string> failingRequests,
                                     std::function<void(std::function<void()>)> answerLater)
    : folder(std::move(cloudFolder)), failing(std::move(failingRequests)), later(std::move(answerLater)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) engine::log::Warning("cloud folder " + folder.string() + ": " + ec.message() + "; saved games will fail");
    // Writers killed before their rename left temporaries; the files they meant to replace are
    // whole, so the temporaries are litter. One still being written by a live device stays.
    engine::RemoveAbandonedTemporariesIn(folder);
}

// Plays the failures a tester chose: a request named in the list fails every time, not just once.
bool DesktopSavedGames::Fails(const std::string& request) const {
    return std::find(failing.begin(), failing.end(), request) != failing.end();
}

std::filesystem::path DesktopSavedGames::GamePath(const std::string& name) const {
    // For a game "progress" this is "progress.savedgame"; the older pair is "progress" for the
    // data and "progress.meta.json" for its version and checksum.
    return folder / (name + ".savedgame");
}
std::filesystem::path DesktopSavedGames::LegacyDataPath(const std::string& name) const { return folder / name; }
std::filesystem::path DesktopSavedGames::LegacyMetaPath(const std::string& name) const {
    return folder / (name + ".meta.json");
}

DesktopSavedGames::Record DesktopSavedGames::Inspect(const std::string& name) const {
    Record record;
    engine::StoredFile file = engine::ReadStoredFile(GamePath(name), MAX_SAVED_GAME_BYTES);
    // The older pair counts only when the single file is absent. A pair left behind after a commit
    // is therefore ignored and cannot bring back old progress.
    if (file.status == Status::Missing) return InspectLegacy(name);
    if (file.status == Status::NoAccess || file.status == Status::Failed) {
        // Out of reach (a cloud folder that is a file, a permission) is not damage: nothing moves.
        engine::log::Once("cloud-out-of-reach", engine::LogLevel::Warning,
                          "cloud saved game " + GamePath(name).string() + " may not be read: " + file.error);
        record.state = Record::State::OutOfReach;
        return record;
    }
    std::string problem = file.error;
    std::optional<SavedGameFile> game;
    if (file.status == Status::Read) game = DecodeSavedGameFile(file.bytes, &problem);
    if (!game) {
        // Although const, this moves a file: a damaged game is reported once, and if the move
        // worked, the next look finds the file missing and turns to the older pair.
        const std::filesystem::path aside = engine::SetAsideDamagedFile(GamePath(name));
        engine::log::Warning("cloud saved game " + GamePath(name).string() + " is damaged (" + problem + "); " +
                             (aside.empty() ? std::string("it could not be set aside") : "kept as " + aside.string()));
        engine::trace::Emit("cloud", {{"step", "damaged"}, {"kept", aside.filename().string()}});
        record.state = Record::State::Damaged;
        return record;
    }
    record.state = Record::State::Found;
    record.version = game->version;
    record.data = std::move(game->data);
    return record;
}

DesktopSavedGames::Record DesktopSavedGames::InspectLegacy(const std::string& name) const {
    Record record;
    engine::StoredFile data = engine::ReadStoredFile(LegacyDataPath(name), MAX_SAVED_GAME_BYTES);
    if (data.status == Status::Missing) return record;
    if (data.status != Status::Read) {
        engine::log::Once("cloud-out-of-reach", engine::LogLevel::Warning,
                          "cloud saved game " + LegacyDataPath(name).string() + " may not be read: " + data.error);
        record.state = Record::State::OutOfReach;
        return record;
    }
    engine::StoredFile meta = engine::ReadStoredFile(LegacyMetaPath(name), MAX_LEGACY_META_BYTES);
    // Parsing with exceptions off turns bad text into a value that is not an object. An
    // unreadable, broken or missing record thus ends the same way: no version taken from it, and
    // no match below.
    const nlohmann::json json =
        meta.status == Status::Read ? nlohmann::json::parse(meta.bytes, nullptr, false) : nlohmann::json();
    const auto version = json.is_object() ? json.find("version") : json.end();
    // A negative or fractional version is ignored and the record keeps its initial one.
    if (version != json.end() && version->is_number_unsigned()) record.version = version->get<uint64_t>();
    const bool matches = json.is_object() && json.value("fnv1a", std::string()) == SavedGameChecksum(data.bytes);
    if (!matches) {
        // A kill between the two renames, or a read between another device's: the record is one
        // commit behind; counting one more keeps a conflict visible to the next commit.
        engine::trace::Emit("cloud", {{"step", "legacy_record_behind"}});
        // Data from commit 8 beside a record that still says 7 fails the checksum and is reported
        // as 8, so a device that opened at 7 finds a difference when it commits.
        ++record.version;
    }
    record.state = Record::State::Found;
    record.data = std::move(data.bytes);
    return record;
}

void DesktopSavedGames::Open(bool signedIn, const std::string& name, GameService::OpenCallback done) {
    // The closure holds `this`, so the object must still exist when the queue behind `later` runs.
    // The file is looked at then, not at the call.
    later([this, signedIn, name, done = std::move(done)] {
        if (!signedIn) return done(SavedGameStatus::NotAuthenticated, {name});
        if (Fails("open")) return done(SavedGameStatus::InternalError, {name});
        Record record = Inspect(name);
        if (record.state == Record::State::Damaged) return done(SavedGameStatus::Damaged, {name});
        if (record.state == Record::State::OutOfReach) return done(SavedGameStatus::InternalError, {name});
        // Every state but the two above opens with success, so a game need not be found on disk to
        // be opened.
        done(SavedGameStatus::Success, {name, true, record.version});
    });
}

void DesktopSavedGames::Read(bool signedIn, const SavedGameHandle& game, GameService::ReadCallback done) {
    later([this, signedIn, game, done = std::move(done)] {
        if (!signedIn) return done(SavedGameStatus::NotAuthenticated, {});
        if (!game.isOpen || Fails("read")) return done(SavedGameStatus::InternalError, {});
        // The file is read anew and its version is not compared with the handle's, so the bytes
        // may be newer than what was opened. Commit still compares with the opened version.
        Record record = Inspect(game.name);
        if (record.state == Record::State::Damaged) return done(SavedGameStatus::Damaged, {});
        if (record.state == Record::State::OutOfReach) return done(SavedGameStatus::InternalError, {});
        done(SavedGameStatus::Success, record.data);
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
    // A damaged file does not stop the commit: Inspect has set it aside if it could, and a new one
    // takes its place. A file out of reach does stop it, since its contents may be whole.
    Record record = Inspect(game.name);
    if (record.state == Record::State::OutOfReach) return SavedGameStatus::InternalError;
    // The difference is traced but does not refuse the write.
    if (record.version != game.version) {
        // Another device wrote since this one opened: the newest commit is kept.
        engine::trace::Emit(
            "cloud", {{"step", "conflict"}, {"opened", game.version}, {"found", record.version}, {"kept", "newest"}});
    }
    std::string error;
    // The new version counts on from the one found, not the one opened: opened at 5 and found at
    // 7, it is written as 8. Counting from 5 would give 6 and make the number go back for the
    // other devices.
    if (!engine::WriteFileAtomically(GamePath(game.name), EncodeSavedGameFile({record.version + 1, bytes}), &error)) {
        engine::log::Once("cloud-commit", engine::LogLevel::Warning, "cloud saved game not written: " + error);
        return SavedGameStatus::InternalError;
    }
    // The one file now holds the newest commit; an older build's two files would only mislead.
    std::error_code ec;
    // Removed only after the new file is in place, so a failed write leaves the older pair
    // readable. Errors here are ignored, as the commit already stands without the removal.
    std::filesystem::remove(LegacyMetaPath(game.name), ec);
    std::filesystem::remove(LegacyDataPath(game.name), ec);
    return SavedGameStatus::Success;
}

}  // namespace moonhop
