/*
 * Plays the part of a platform's game service on the local machine: sign-in, achievements and
 * saved games, driven by one hook in the engine's Events phase. Requests with a callback are not
 * answered on the call; Answer queues a closure and Tick runs the queue as its last step.
 * Achievement changes pass through Change into the record map and wait in memory until
 * FlushRecords writes the whole map and queues their callbacks with the outcome. Saved-game calls
 * go to DesktopSavedGames, which answers through the same queue. The destructor relies on its
 * order: unhook, flush, then run the answers still queued.
 */
#include "platform/desktop/desktop_game_service.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/net/wall_clock.h"
#include "engine/storage/atomic_file.h"
#include "platform/desktop/achievement_records_file.h"
#include "platform/desktop/local_achievement_table.h"
#include "platform/desktop/tester_settings_file.h"

namespace moonhop {

DesktopGameServiceSettings DesktopGameServiceSettings::FromJson(const nlohmann::json& json, std::string* problem,
                                                                const DesktopGameServiceSettings& defaults) {
    // Values go into a copy, so a bad key found late returns the untouched defaults and not a mix:
    // a good "signInDelay" followed by "signIn": "maybe" still gives the default delay. `problem`
    // is written without a check and must not be null.
    DesktopGameServiceSettings read = defaults;
    if (!json.is_object()) {
        *problem = "not a JSON object";
        return defaults;
    }
    if (!ReadBoundedNumber(json, "signInDelay", MAX_TESTER_SECONDS, read.signInDelay, problem)) return defaults;
    // A value of another type, such as the number 1, equals none of the four words and is refused
    // like an unknown one.
    if (json.contains("signIn")) {
        const auto& outcome = json["signIn"];
        using SignIn = DesktopGameServiceSettings::SignIn;
        if (outcome == "succeed") read.signIn = SignIn::Succeed;
        else if (outcome == "fail") read.signIn = SignIn::Fail;
        else if (outcome == "giveup") read.signIn = SignIn::GiveUp;
        else if (outcome == "never") read.signIn = SignIn::Never;
        else {
            *problem = "\"signIn\" must be \"succeed\", \"fail\", \"giveup\" or \"never\"";
            return defaults;
        }
    }
    if (json.contains("savedGameErrors")) {
        const auto& list = json["savedGameErrors"];
        if (!list.is_array()) {
            *problem = "\"savedGameErrors\" must be a list of requests";
            return defaults;
        }
        // Requests are added to those the defaults already name. An entry that is not a string is
        // passed over and does not make the file bad: ["open", 3] adds just "open".
        for (const auto& request : list) {
            if (request.is_string()) read.failingSavedGameRequests.push_back(request.get<std::string>());
        }
    }
    return read;
}

DesktopGameServiceSettings DesktopGameServiceSettings::Load(const std::filesystem::path& file, std::string* error,
                                                            const DesktopGameServiceSettings& defaults) {
    std::string problem;
    nlohmann::json json = ReadTesterSettingsFile(file, &problem);
    // An empty `problem` is the sign of success for both steps, so FromJson runs only when the
    // reading left none, and its own complaint then reaches the same message below. A null `error`
    // drops the message.
    DesktopGameServiceSettings settings = problem.empty() ? FromJson(json, &problem, defaults) : defaults;
    if (!problem.empty() && error) *error = file.string() + ": " + problem + "; using the defaults";
    return settings;
}

DesktopGameService::DesktopGameService(DesktopGameServiceSettings values, std::filesystem::path dataDir,
                                       std::filesystem::path cloudFolder)
    : settings(std::move(values)), file(dataDir / RECORDS_FILE) {
    // An empty folder leaves `savedGames` empty, and open, read and commit then answer
    // Unavailable. `values` has been moved from by now, so the failing requests must come from
    // `settings`.
    if (!cloudFolder.empty()) {
        savedGames.emplace(std::move(cloudFolder), settings.failingSavedGameRequests,
                           [this](std::function<void()> answer) { Answer(std::move(answer)); });
    }
    // The records are read before any change can be made. A flush writes the whole map, so one
    // made ahead of the read would replace the player's file with almost nothing.
    ReadRecords();
    hook = engine::Engine::Current().AddHook(engine::Phase::Events, [this] { Tick(); });
    if (settings.signInAtLaunch) Start();
}

DesktopGameService::~DesktopGameService() {
    // The hook captures `this`, so it must be gone before the members are. At shutdown the engine
    // may have ended first, and then there is no hook to remove.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().RemoveHook(hook);
    // The flush comes before the answer rounds because it queues the callbacks of the changes it
    // wrote; the other way round they would be lost with the queue.
    FlushRecords();
    // What the game asked for while quitting is answered before the service goes, so an open
    // for writing can still carry the last save.
    for (int round = 0; round < FINAL_ANSWER_ROUNDS && !answers.empty(); ++round) AnswerDue();
}

void DesktopGameService::OpenSavedGame(const std::string& name, OpenCallback done) {
    if (!savedGames) return Answer([name, done = std::move(done)] { done(SavedGameStatus::Unavailable, {name}); });
    // The sign-in state is passed as it is at the call, so an open asked for before sign-in is
    // answered NotAuthenticated even when sign-in ends before the answer runs.
    savedGames->Open(signedIn, name, std::move(done));
}

void DesktopGameService::ReadSavedGame(const SavedGameHandle& game, ReadCallback done) {
    if (!savedGames) return Answer([done = std::move(done)] { done(SavedGameStatus::Unavailable, {}); });
    savedGames->Read(signedIn, game, std::move(done));
}

void DesktopGameService::CommitSavedGame(const SavedGameHandle& game, const std::string& bytes, CommitCallback done) {
    if (!savedGames) {
        // A commit may come without a callback, and then nothing is queued. Open and read need
        // one, since their answers call it unchecked.
        if (done) Answer([done = std::move(done)] { done(SavedGameStatus::Unavailable); });
        return;
    }
    savedGames->Commit(signedIn, game, bytes, std::move(done));
}

const std::vector<AchievementDescription>& DesktopGameService::Achievements() const { return LocalAchievementTable(); }

const AchievementDescription* DesktopGameService::Find(std::string_view id) const {
    for (const auto& achievement : Achievements()) {
        if (achievement.id == id) return &achievement;
    }
    return nullptr;
}

// A second call neither restarts the countdown nor signs in twice. After an attempt that did not
// succeed both flags are false again, so another Start begins a new countdown in Tick.
void DesktopGameService::Start() {
    started = true;
    if (signedIn || signingIn) return;
    signingIn = true;
    wait = settings.signInDelay;
}

void DesktopGameService::LoadAchievements(RecordsLoaded done) {
    if (!signedIn) {
        Answer([done] { done(false, {}); });
        return;
    }
    std::vector<AchievementRecord> list;
    // The list is copied at the call: it holds changes not yet written to the file, but none made
    // between now and the answer. An achievement without a record is absent from it.
    for (const auto& [id, record] : records) list.push_back(record);
    Answer([done, list = std::move(list)] { done(true, list); });
}

void DesktopGameService::ReportProgress(std::string_view id, double percent, Done done) {
    const AchievementDescription* achievement = signedIn ? Find(id) : nullptr;
    if (!achievement) return Refuse(std::move(done));
    double share = std::clamp(percent, 0.0, 100.0) / 100;
    // The cast cuts off the fraction, so 50 percent of 25 steps counts as 12. An achievement
    // without steps keeps no partial progress: at 50 percent it passes 0 steps and is not
    // complete.
    int steps = achievement->IsIncremental() ? static_cast<int>(share * achievement->totalSteps) : 0;
    Change(*achievement, steps, share >= 1, std::move(done));
}

void DesktopGameService::IncrementAchievement(std::string_view id, int steps, Done done) {
    const AchievementDescription* achievement = signedIn ? Find(id) : nullptr;
    if (!achievement || !achievement->IsIncremental() || steps <= 0) return Refuse(std::move(done));
    auto it = records.find(id);
    int had = it == records.end() ? 0 : it->second.currentSteps;
    int total = achievement->totalSteps;
    // With 90 of 100 steps had, a report of 20 meets 20 >= 10 and stops at 100, which also
    // completes it; a report of 5 gives 95.
    int now = steps >= total - had ? total : had + steps;  // no overflow on huge reports
    Change(*achievement, now, now >= total, std::move(done));
}

void DesktopGameService::Refuse(Done done) {
    if (done) Answer([done = std::move(done)] { done(false); });
}

void DesktopGameService::Change(const AchievementDescription& achievement, int steps, bool complete, Done done) {
    // The first change to an achievement creates its record here, so callers must have checked the
    // id against the table.
    AchievementRecord& record = records[achievement.id];
    record.id = achievement.id;
    // Progress never goes back, and a completed achievement stays completed.
    record.currentSteps = std::max(record.currentSteps, steps);
    record.completed = record.completed || complete;
    // 3 of 12 steps give 25. Completion overrides the steps: an achievement granted by
    // GrantForOthers shows 100 percent with its step count still at 0.
    record.percentCompleted =
        record.completed ? 100.0
                         : (achievement.IsIncremental() ? 100.0 * record.currentSteps / achievement.totalSteps : 0.0);
    record.lastReportedUnix =
        std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::UtcNow().time_since_epoch()).count();
    recordsChanged = true;
    // The callback is parked until the write, because its answer tells whether the change reached
    // the file and not just the map.
    if (done) awaitingWrite.push_back(std::move(done));
    // The check also ends the recursion: GrantForOthers calls Change only for achievements with
    // `grantedAfterOthers` above 0, which do not come back here.
    if (record.completed && achievement.grantedAfterOthers == 0) GrantForOthers();
}

// Counts the unlocked achievements afresh from the records, leaving out the granted ones so that
// one grant cannot help to earn another. With `grantedAfterOthers` at 5, the fourth ordinary
// unlock changes nothing and the fifth grants it; `had` keeps a later unlock from granting it
// again.
void DesktopGameService::GrantForOthers() {
    int unlocked = 0;
    for (const auto& achievement : Achievements()) {
        auto it = records.find(achievement.id);
        if (achievement.grantedAfterOthers == 0 && it != records.end() && it->second.completed) ++unlocked;
    }
    for (const auto& achievement : Achievements()) {
        auto it = records.find(achievement.id);
        bool had = it != records.end() && it->second.completed;
        if (achievement.grantedAfterOthers > 0 && !had && unlocked >= achievement.grantedAfterOthers) {
            Change(achievement, 0, true, {});
        }
    }
}

void DesktopGameService::FlushRecords() {
    if (!recordsChanged) return;
    // Set before the outcome is known, so a failed write also waits out the interval before Tick
    // tries again instead of hitting the disk every frame. A checkpoint does not wait.
    lastWrite = engine::WallClock::UtcNow();
    const bool written = WriteRecords();
    recordsChanged = !written;
    std::vector<Done> waiting;
    // After a failed write the callbacks are answered false and let go, while the changes stay in
    // the map. A later write may still save them, without a second answer.
    waiting.swap(awaitingWrite);
    for (Done& done : waiting) Answer([done = std::move(done), written] { done(written); });
}

void DesktopGameService::ReadRecords() {
    // A write that died before its rename left the old file in place: its temporary is litter.
    engine::RemoveAbandonedTemporaries(file);
    using Status = engine::StoredFile::Status;
    engine::StoredFile stored = engine::ReadStoredFile(file, MAX_RECORDS_BYTES);
    if (stored.status == Status::Missing) return;
    if (stored.status == Status::NoAccess || stored.status == Status::Failed) {
        // Out of reach is not damaged: the player's records stay as they are, and nothing this
        // run learns is written over them.
        recordsWritable = false;
        engine::log::Warning(file.string() + ": achievement records that may not be read (" + stored.error +
                             "); left as they are and not saved over");
        return;
    }
    std::string problem = stored.error;
    std::optional<AchievementRecords> read;
    // A status other than Read leaves `read` empty and takes the damaged path below, with the
    // reader's own error as the reason.
    if (stored.status == Status::Read)
        read = DecodeAchievementRecords(
            stored.bytes, [this](std::string_view id) { return Find(id) != nullptr; }, &problem);
    // Records can come back together with a problem; they are then used, and the problem is only
    // logged.
    if (read) {
        if (!problem.empty()) engine::log::Warning(file.string() + ": " + problem);
        records = std::move(*read);
        return;
    }
    std::filesystem::path aside = engine::SetAsideDamagedFile(file);
    engine::log::Warning(file.string() + ": damaged achievement records (" + problem + "), " +
                         (aside.empty() ? std::string("which could not be set aside") : "kept as " + aside.string()) +
                         "; starting with none");
    // What could not be moved is not written over either.
    recordsWritable = !aside.empty();
}

bool DesktopGameService::WriteRecords() {
    // Changes still count in memory for this run, but each flush fails here without touching the
    // file, and the waiting callbacks get false.
    if (!recordsWritable) return false;
    std::string error;
    if (engine::WriteFileAtomically(file, EncodeAchievementRecords(records), &error)) return true;
    engine::log::Warning(file.string() + ": " + error);
    return false;
}

void DesktopGameService::IncrementEvent(std::string_view id, int by) {
    engine::trace::Emit("service_event", {{"id", id}, {"by", by}});
}

void DesktopGameService::ShowAchievementsUI() {
    if (signedIn && showAchievementsScreen) showAchievementsScreen();
}

void DesktopGameService::Answer(std::function<void()> answer) { answers.push_back(std::move(answer)); }

// The order matters: a flush queues its answers before AnswerDue runs, so they go out in the same
// frame as the write.
void DesktopGameService::Tick() {
    if (signingIn) {
        // Unscaled time, so slowing or pausing the game's clock does not hold up the sign-in.
        wait -= engine::Time::UnscaledDeltaTime();
        if (wait <= 0) {
            signingIn = false;
            using SignIn = DesktopGameServiceSettings::SignIn;
            // With Never the countdown ends without EndSignIn, so no outcome is reported at all.
            if (settings.signIn != SignIn::Never) {
                SignInOutcome outcome = settings.signIn == SignIn::Fail     ? SignInOutcome::Failed
                                        : settings.signIn == SignIn::GiveUp ? SignInOutcome::GaveUp
                                                                            : SignInOutcome::Succeeded;
                // Set before EndSignIn, so code that runs on the outcome already finds the new
                // state.
                signedIn = outcome == SignInOutcome::Succeeded;
                engine::trace::Emit("cloud", {{"step", "sign_in"}, {"signed_in", signedIn}});
                EndSignIn(outcome);
            }
        }
    }
    // The first change of a run is due at once, as `lastWrite` is empty. After a write at
    // 12:00:00, a change at 12:00:02 waits for the first frame from 12:00:05 on, along with others
    // made by then.
    if (recordsChanged) {
        const auto now = engine::WallClock::UtcNow();
        // A clock set back counts as due: a write must never wait on a day that has passed.
        if (!lastWrite || now < *lastWrite || now - *lastWrite >= RECORDS_WRITE_INTERVAL) FlushRecords();
    }
    AnswerDue();
}

void DesktopGameService::AnswerDue() {
    // Answers given while answering wait for the next round.
    std::vector<std::function<void()>> due;
    // The queue is swapped out because an answer may call Answer again, and growing the vector
    // being looped over would break the loop.
    due.swap(answers);
    for (auto& answer : due) answer();
}

}  // namespace moonhop
