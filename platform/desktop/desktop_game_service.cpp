#include "platform/desktop/desktop_game_service.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/net/wall_clock.h"
#include "engine/storage/atomic_file.h"
#include "platform/desktop/local_achievement_table.h"

namespace moonhop {

DesktopGameServiceSettings DesktopGameServiceSettings::Load(const std::filesystem::path& file, std::string* error,
                                                            const DesktopGameServiceSettings& defaults) {
    std::ifstream in(file);
    if (!in) return defaults;
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    std::string problem;
    DesktopGameServiceSettings read = defaults;
    if (!json.is_object()) {
        problem = "not a JSON object";
    } else if (json.contains("signInDelay")) {
        const auto& delay = json["signInDelay"];
        if (delay.is_number() && delay.get<double>() >= 0) read.signInDelay = delay.get<double>();
        else problem = "\"signInDelay\" must be a number of at least 0";
    }
    if (problem.empty() && json.contains("signIn")) {
        const auto& outcome = json["signIn"];
        using SignIn = DesktopGameServiceSettings::SignIn;
        if (outcome == "succeed") read.signIn = SignIn::Succeed;
        else if (outcome == "fail") read.signIn = SignIn::Fail;
        else if (outcome == "giveup") read.signIn = SignIn::GiveUp;
        else if (outcome == "never") read.signIn = SignIn::Never;
        else problem = "\"signIn\" must be \"succeed\", \"fail\", \"giveup\" or \"never\"";
    }
    if (problem.empty() && json.contains("savedGameErrors")) {
        const auto& list = json["savedGameErrors"];
        if (!list.is_array()) problem = "\"savedGameErrors\" must be a list of requests";
        for (const auto& request : list.is_array() ? list : nlohmann::json::array()) {
            if (request.is_string()) read.failingSavedGameRequests.push_back(request.get<std::string>());
        }
    }
    if (problem.empty()) return read;
    if (error) *error = file.string() + ": " + problem + "; using the defaults";
    return defaults;
}

DesktopGameService::DesktopGameService(DesktopGameServiceSettings values, std::filesystem::path dataDir,
                                       std::filesystem::path cloudFolder)
    : settings(std::move(values)), file(dataDir / RECORDS_FILE) {
    if (!cloudFolder.empty()) {
        savedGames.emplace(std::move(cloudFolder), settings.failingSavedGameRequests,
                           [this](std::function<void()> answer) { Answer(std::move(answer)); });
    }
    ReadRecords();
    hook = engine::Engine::Current().AddHook(engine::Phase::Events, [this] { Tick(); });
}

DesktopGameService::~DesktopGameService() {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().RemoveHook(hook);
    FlushRecords();
    // What the game asked for while quitting is answered before the service goes, so an open
    // for writing can still carry the last save.
    for (int round = 0; round < FINAL_ANSWER_ROUNDS && !answers.empty(); ++round) AnswerDue();
}

void DesktopGameService::OpenSavedGame(const std::string& name, OpenCallback done) {
    if (!savedGames) return Answer([name, done = std::move(done)] { done(SavedGameStatus::Unavailable, {name}); });
    savedGames->Open(signedIn, name, std::move(done));
}

void DesktopGameService::ReadSavedGame(const SavedGameHandle& game, ReadCallback done) {
    if (!savedGames) return Answer([done = std::move(done)] { done(SavedGameStatus::Unavailable, {}); });
    savedGames->Read(signedIn, game, std::move(done));
}

void DesktopGameService::CommitSavedGame(const SavedGameHandle& game, const std::string& bytes, CommitCallback done) {
    if (!savedGames) {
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
    for (const auto& [id, record] : records) list.push_back(record);
    Answer([done, list = std::move(list)] { done(true, list); });
}

void DesktopGameService::ReportProgress(std::string_view id, double percent, Done done) {
    const AchievementDescription* achievement = signedIn ? Find(id) : nullptr;
    if (!achievement) return Refuse(std::move(done));
    double share = std::clamp(percent, 0.0, 100.0) / 100;
    int steps = achievement->IsIncremental() ? static_cast<int>(share * achievement->totalSteps) : 0;
    Change(*achievement, steps, share >= 1, std::move(done));
}

void DesktopGameService::IncrementAchievement(std::string_view id, int steps, Done done) {
    const AchievementDescription* achievement = signedIn ? Find(id) : nullptr;
    if (!achievement || !achievement->IsIncremental() || steps <= 0) return Refuse(std::move(done));
    auto it = records.find(id);
    int had = it == records.end() ? 0 : it->second.currentSteps;
    int total = achievement->totalSteps;
    int now = steps >= total - had ? total : had + steps;  // no overflow on huge reports
    Change(*achievement, now, now >= total, std::move(done));
}

void DesktopGameService::Refuse(Done done) {
    if (done) Answer([done = std::move(done)] { done(false); });
}

void DesktopGameService::Change(const AchievementDescription& achievement, int steps, bool complete, Done done) {
    AchievementRecord& record = records[achievement.id];
    record.id = achievement.id;
    // Progress never goes back, and a completed achievement stays completed.
    record.currentSteps = std::max(record.currentSteps, steps);
    record.completed = record.completed || complete;
    record.percentCompleted =
        record.completed ? 100.0
                         : (achievement.IsIncremental() ? 100.0 * record.currentSteps / achievement.totalSteps : 0.0);
    record.lastReportedUnix =
        std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::UtcNow().time_since_epoch()).count();
    recordsChanged = true;
    if (done) awaitingWrite.push_back(std::move(done));
    if (record.completed && achievement.grantedAfterOthers == 0) GrantForOthers();
}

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
    lastWrite = engine::WallClock::UtcNow();
    const bool written = WriteRecords();
    recordsChanged = !written;
    std::vector<Done> waiting;
    waiting.swap(awaitingWrite);
    for (Done& done : waiting) Answer([done = std::move(done), written] { done(written); });
}

void DesktopGameService::ReadRecords() {
    std::string error;
    std::optional<std::string> bytes = engine::ReadWholeFile(file, &error);
    if (!bytes) return;
    nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
    if (!json.is_object() || !json["records"].is_array()) {
        std::filesystem::path aside = engine::SetAsideDamagedFile(file);
        engine::log::Warning(file.string() + ": damaged achievement records, kept as " + aside.string() +
                             "; starting with none");
        return;
    }
    for (const auto& entry : json["records"]) {
        if (!entry.is_object() || !entry["id"].is_string() || !Find(entry["id"].get<std::string>())) continue;
        AchievementRecord record;
        record.id = entry["id"].get<std::string>();
        record.currentSteps = std::max(0, entry.value("steps", 0));
        record.completed = entry.value("completed", false);
        record.percentCompleted = std::clamp(entry.value("percent", 0.0), 0.0, 100.0);
        record.lastReportedUnix = entry.value("lastReported", std::int64_t{0});
        records[record.id] = record;
    }
}

bool DesktopGameService::WriteRecords() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, record] : records) {
        list.push_back({{"id", id},
                        {"steps", record.currentSteps},
                        {"completed", record.completed},
                        {"percent", record.percentCompleted},
                        {"lastReported", record.lastReportedUnix}});
    }
    std::string error;
    if (engine::WriteFileAtomically(file, nlohmann::json{{"records", list}}.dump(1), &error)) return true;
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

void DesktopGameService::Tick() {
    if (signingIn) {
        wait -= engine::Time::UnscaledDeltaTime();
        if (wait <= 0) {
            signingIn = false;
            using SignIn = DesktopGameServiceSettings::SignIn;
            if (settings.signIn != SignIn::Never) {
                SignInOutcome outcome = settings.signIn == SignIn::Fail     ? SignInOutcome::Failed
                                        : settings.signIn == SignIn::GiveUp ? SignInOutcome::GaveUp
                                                                            : SignInOutcome::Succeeded;
                signedIn = outcome == SignInOutcome::Succeeded;
                engine::trace::Emit("cloud", {{"step", "sign_in"}, {"signed_in", signedIn}});
                EndSignIn(outcome);
            }
        }
    }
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
    due.swap(answers);
    for (auto& answer : due) answer();
}

}  // namespace moonhop
