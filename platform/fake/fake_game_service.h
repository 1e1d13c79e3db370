#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/game_service.h"

namespace moonhop {

/// A game service for tests, driven on command: the player is signed in (or not) when the
/// test says, record loads are answered when the test says, and every call is written down.
/// It installs itself for its lifetime.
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
        SignInFinished.Raise(outcome);
    }
    /// Answers every pending record load with these records.
    void AnswerLoads(bool ok, const std::vector<AchievementRecord>& records) {
        std::vector<RecordsLoaded> due;
        due.swap(pendingLoads);
        for (auto& done : due) done(ok, records);
    }
    std::vector<AchievementDescription> table;

    // ---- what the game asked for ----
    /// Percent reports and increments, in order.
    std::vector<std::pair<std::string, double>> reports;
    std::vector<std::pair<std::string, int>> increments;
    int starts = 0;
    int loads = 0;
    int screens = 0;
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
    void ShowAchievementsUI() override { ++screens; }
    const std::vector<AchievementDescription>& Achievements() const override { return table; }

private:
    GameService* previous;
};

}  // namespace moonhop
