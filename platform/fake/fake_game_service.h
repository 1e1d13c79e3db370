#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/game_service.h"

namespace moonhop {

/// A game service for tests: its sign-in ends when the test says so, and its one cloud copy
/// lives in memory. Saved-game requests wait until the test calls `Answer()`, so a test can
/// look at the game while a request is under way; `failOpen` / `failRead` / `failCommit` make
/// the next answers errors and `reportClosed` hands out saved games that say they are not
/// open. Installs itself for its lifetime.
class FakeGameService : public GameService {
public:
    explicit FakeGameService(bool signedIn = false) : initialized(signedIn), previous(Install(this)) {}
    ~FakeGameService() override { Install(previous); }
    FakeGameService(const FakeGameService&) = delete;
    FakeGameService& operator=(const FakeGameService&) = delete;

    bool IsInitialized() const override { return initialized; }
    bool SavedGamesAvailable() const override { return initialized && savedGames; }
    /// Ends the sign-in: initialised only when it succeeded.
    void FinishSignIn(SignInOutcome outcome) {
        initialized = outcome == SignInOutcome::Succeeded;
        EndSignIn(outcome);
    }

    void OpenSavedGame(const std::string& name, OpenCallback done) override {
        ++opens;
        pending.push_back([this, name, done = std::move(done)] {
            if (failOpen) return done(SavedGameStatus::InternalError, {name});
            done(SavedGameStatus::Success, {name, !reportClosed, version});
        });
    }
    void ReadSavedGame(const SavedGameHandle&, ReadCallback done) override {
        pending.push_back([this, done = std::move(done)] {
            done(failRead ? SavedGameStatus::InternalError : SavedGameStatus::Success, failRead ? std::string() : cloud);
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

    /// Answers every request made so far, in order (not those the answers make).
    void Answer() {
        std::vector<std::function<void()>> due;
        due.swap(pending);
        for (auto& answer : due) answer();
    }
    size_t PendingCount() const { return pending.size(); }

    bool initialized;
    bool savedGames = true;
    bool failOpen = false, failRead = false, failCommit = false, reportClosed = false;
    std::string cloud;
    uint64_t version = 0;
    int opens = 0;
    /// Every commit asked for, answered or not.
    std::vector<std::string> commits;

private:
    GameService* previous;
    std::vector<std::function<void()>> pending;
};

}  // namespace moonhop
