#include "platform/desktop/desktop_game_service.h"

#include <cstdio>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/key_value_store.h"

namespace moonhop {

namespace {
constexpr std::uintmax_t MAX_SAVED_GAME_BYTES = 16u << 20;

std::string Checksum(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;  // 64-bit FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}
}  // namespace

DesktopGameService::DesktopGameService(std::filesystem::path cloudFolder)
    : folder(std::move(cloudFolder)), signInPlan(engine::Prefs::GetString(SIGN_IN_KEY, "succeed")) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) engine::log::Warning("cloud folder " + folder.string() + ": " + ec.message() + "; saved games will fail");
    engine::Engine& engine = engine::Engine::Current();
    signInAt = engine.Clock().realTime + SIGN_IN_DELAY;
    hook = engine.AddHook(engine::Phase::Events, [this] { Tick(); });
}

DesktopGameService::~DesktopGameService() {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().RemoveHook(hook);
    // What the game asked for while quitting is answered before the service goes, so an open
    // for writing can still carry the last save.
    for (int round = 0; round < FINAL_ANSWER_ROUNDS && !answers.empty(); ++round) AnswerDue();
}

void DesktopGameService::Tick() {
    if (signInPending && engine::Engine::Current().Clock().realTime >= signInAt) {
        signInPending = false;
        if (signInPlan == "never") return;
        SignInOutcome outcome = signInPlan == "fail"     ? SignInOutcome::Failed
                                : signInPlan == "giveup" ? SignInOutcome::GaveUp
                                                         : SignInOutcome::Succeeded;
        signedIn = outcome == SignInOutcome::Succeeded;
        engine::trace::Emit("cloud", {{"step", "sign_in"}, {"signed_in", signedIn}});
        EndSignIn(outcome);
    }
    AnswerDue();
}

void DesktopGameService::AnswerDue() {
    // Answers queued while answering wait for the next round.
    std::vector<std::function<void()>> due;
    due.swap(answers);
    for (auto& answer : due) answer();
}

void DesktopGameService::Later(std::function<void()> answer) { answers.push_back(std::move(answer)); }

bool DesktopGameService::Fails(const char* request) const {
    std::string errors = "," + engine::Prefs::GetString(ERRORS_KEY) + ",";
    return errors.find("," + std::string(request) + ",") != std::string::npos;
}

std::filesystem::path DesktopGameService::DataPath(const std::string& name) const { return folder / name; }
std::filesystem::path DesktopGameService::MetaPath(const std::string& name) const { return folder / (name + ".meta.json"); }

DesktopGameService::Record DesktopGameService::Inspect(const std::string& name) const {
    Record record;
    engine::StoredFile meta = engine::ReadStoredFile(MetaPath(name), 4096);
    nlohmann::json json = meta.status == engine::StoredFile::Status::Read ? nlohmann::json::parse(meta.bytes, nullptr, false)
                                                                           : nlohmann::json();
    if (json.is_object() && json.value("version", nlohmann::json()).is_number_unsigned()) record.version = json["version"];
    engine::StoredFile data = engine::ReadStoredFile(DataPath(name), MAX_SAVED_GAME_BYTES);
    if (data.status == engine::StoredFile::Status::Missing) return record;
    // Bytes that are not the ones last committed (cut short, overwritten, unreadable) are
    // never handed out as the player's progress.
    bool matches = data.status == engine::StoredFile::Status::Read && json.is_object() &&
                   json.value("size", -1LL) == static_cast<long long>(data.bytes.size()) &&
                   json.value("fnv1a", std::string()) == Checksum(data.bytes);
    if (!matches) {
        std::filesystem::path aside = engine::SetAsideDamagedFile(DataPath(name));
        engine::log::Warning("cloud saved game " + DataPath(name).string() + " is damaged; kept as " + aside.string());
        engine::trace::Emit("cloud", {{"step", "damaged"}, {"kept", aside.filename().string()}});
        record.damaged = true;
    }
    return record;
}

void DesktopGameService::OpenSavedGame(const std::string& name, OpenCallback done) {
    Later([this, name, done = std::move(done)] {
        if (!signedIn) return done(SavedGameStatus::NotAuthenticated, {name});
        if (Fails("open")) return done(SavedGameStatus::InternalError, {name});
        Record record = Inspect(name);
        if (record.damaged) return done(SavedGameStatus::Damaged, {name});
        done(SavedGameStatus::Success, {name, true, record.version});
    });
}

void DesktopGameService::ReadSavedGame(const SavedGameHandle& game, ReadCallback done) {
    Later([this, game, done = std::move(done)] {
        if (!signedIn) return done(SavedGameStatus::NotAuthenticated, {});
        if (!game.isOpen || Fails("read")) return done(SavedGameStatus::InternalError, {});
        if (Inspect(game.name).damaged) return done(SavedGameStatus::Damaged, {});
        engine::StoredFile data = engine::ReadStoredFile(DataPath(game.name), MAX_SAVED_GAME_BYTES);
        done(SavedGameStatus::Success, data.status == engine::StoredFile::Status::Read ? data.bytes : std::string());
    });
}

void DesktopGameService::CommitSavedGame(const SavedGameHandle& game, const std::string& bytes, CommitCallback done) {
    // Written on the call, answered later: a commit made while quitting still reaches the folder.
    SavedGameStatus status = Commit(game, bytes);
    Later([status, done = std::move(done)] {
        if (done) done(status);
    });
}

SavedGameStatus DesktopGameService::Commit(const SavedGameHandle& game, const std::string& bytes) {
    if (!signedIn) return SavedGameStatus::NotAuthenticated;
    if (!game.isOpen || Fails("commit")) return SavedGameStatus::InternalError;
    Record record = Inspect(game.name);
    if (record.version != game.version) {
        // Another device wrote since this one opened: the newest commit is kept.
        engine::trace::Emit("cloud", {{"step", "conflict"}, {"opened", game.version}, {"found", record.version}, {"kept", "newest"}});
    }
    nlohmann::json meta{{"version", record.version + 1}, {"size", bytes.size()}, {"fnv1a", Checksum(bytes)}};
    std::string error;
    bool ok = engine::WriteFileAtomically(DataPath(game.name), bytes, &error) &&
              engine::WriteFileAtomically(MetaPath(game.name), meta.dump(), &error);
    if (!ok) engine::log::Once("cloud-commit", engine::LogLevel::Warning, "cloud saved game not written: " + error);
    return ok ? SavedGameStatus::Success : SavedGameStatus::InternalError;
}

}  // namespace moonhop
