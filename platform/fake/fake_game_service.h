#pragma once
#include "platform/game_service.h"

namespace moonhop {

/// A game service for tests (and for runs until a real one is installed): its sign-in ends
/// when the test says so. Installs itself for its lifetime.
class FakeGameService : public GameService {
public:
    explicit FakeGameService(bool signedIn = false) : initialized(signedIn), previous(Install(this)) {}
    ~FakeGameService() override { Install(previous); }
    FakeGameService(const FakeGameService&) = delete;
    FakeGameService& operator=(const FakeGameService&) = delete;

    bool IsInitialized() const override { return initialized; }
    /// Ends the sign-in: initialised only when it succeeded.
    void FinishSignIn(SignInOutcome outcome) {
        initialized = outcome == SignInOutcome::Succeeded;
        SignInFinished.Raise(outcome);
    }

    bool initialized;

private:
    GameService* previous;
};

}  // namespace moonhop
