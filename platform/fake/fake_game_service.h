#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/game_service.h"

namespace moonhop {

/// A game service for tests, driven on command: the player is signed in (or not) when the
/// test says, record loads and saved-game requests are answered when the test says, and every
/// call is written down. Its one cloud copy lives in memory; `failOpen` / `failRead` /
/// `failCommit` make the next answers errors and `reportClosed` hands out saved games that say
/// they are not open. It installs itself for its lifetime.
class FakeGameService : public GameService {
public:
    FakeGameService() : previous(Install(this)) {}
    ~FakeGameService() override { Install(previous); }
    FakeGameService(const FakeGameService&) = delete;
    FakeGameService& operator=(const FakeGameService&) = delete;

    // ---- the test's commands ----
    bool signedIn = false;
    /// Ends the pending sign-in the way the test says.
    void FinishSignIn(SignInOutcome outcome) {
        signedIn = outcome == SignInOutcome::Succeeded;
        EndSignIn(outcome);
    }
    /// Answers every pending record load with these records.
    void AnswerLoads(bool ok, const std::vector<AchievementRecord>& records) {
        std::vector<RecordsLoaded> due;
        due.swap(pendingLoads);
        for (auto& done : due) done(ok, records);
    }
    /// Answers every saved-game request made so far, in order (not those the answers make).
    void Answer() {
        std::vector<std::function<void()>> due;
        due.swap(pending);
        for (auto& answer : due) answer();
    }
    size_t PendingCount() const { return pending.size(); }
    std::vector<AchievementDescription> table;
    bool savedGames = true;
    bool failOpen = false, failRead = false, failCommit = false, reportClosed = false;
    std::string cloud;
    uint64_t version = 0;

    // ---- what the game asked for ----
    /// Percent reports and increments, in order.
    std::vector<std::pair<std::string, double>> reports;
    std::vector<std::pair<std::string, int>> increments;
    /// Event counts added, in order.
    std::vector<std::pair<std::string, int>> events;
    int starts = 0;
    int loads = 0;
    int screens = 0;
    int opens = 0;
    /// Every commit asked for, answered or not.
    std::vector<std::string> commits;
    std::vector<RecordsLoaded> pendingLoads;

    bool IsInitialized() const override { return starts > 0; }
    bool IsSignedIn() const override { return signedIn; }
    void Start() override { ++starts; }
    void LoadAchievements(RecordsLoaded done) override {
        ++loads;
        pendingLoads.push_back(std::move(done));
    }
    void ReportProgress(std::string_view id, double percent, Done done) override {
        reports.emplace_back(std::string(id), percent);
        if (done) done(true);
    }
    void IncrementAchievement(std::string_view id, int steps, Done done) override {
        increments.emplace_back(std::string(id), steps);
        if (done) done(true);
    }
    void IncrementEvent(std::string_view id, int by) override { events.emplace_back(std::string(id), by); }
    void ShowAchievementsUI() override { ++screens; }
    const std::vector<AchievementDescription>& Achievements() const override { return table; }

    bool SavedGamesAvailable() const override { return signedIn && savedGames; }
    void OpenSavedGame(const std::string& name, OpenCallback done) override {
        ++opens;
        pending.push_back([this, name, done = std::move(done)] {
            if (failOpen) return done(SavedGameStatus::InternalError, {name});
            done(SavedGameStatus::Success, {name, !reportClosed, version});
        });
    }
    void ReadSavedGame(const SavedGameHandle&, ReadCallback done) override {
        pending.push_back([this, done = std::move(done)] {
            done(failRead ? SavedGameStatus::InternalError : SavedGameStatus::Success,
                 failRead ? std::string() : cloud);
        });
    }
    void CommitSavedGame(const SavedGameHandle&, const std::string& bytes, CommitCallback done) override {
        commits.push_back(bytes);
        pending.push_back([this, bytes, done = std::move(done)] {
            if (!failCommit) {
                cloud = bytes;
                ++version;
            }
            if (done) done(failCommit ? SavedGameStatus::InternalError : SavedGameStatus::Success);
        });
    }

private:
    GameService* previous;
    std::vector<std::function<void()>> pending;
};

}  // namespace moonhop
