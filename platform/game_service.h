#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/signal.h"

namespace moonhop {

/// How the platform game service's own sign-in ended.
enum class SignInOutcome { Succeeded, Failed, GaveUp };

/// How a saved-game request ended. Anything but `Success` leaves the game on its local copy.
enum class SavedGameStatus { Success, NotAuthenticated, Unavailable, InternalError, Damaged };

/// A saved game the service has opened for this device: its name, whether it is still open
/// (a commit closes it), and the version it was opened at, which tells the service whether
/// another device wrote in between.
struct SavedGameHandle {
    std::string name;
    bool isOpen = false;
    uint64_t version = 0;
};

/// The platform's game service as the game sees it: whether it is ready, the outcome of its
/// sign-in, announced once when it comes, and its cloud saved games.
class GameService {
public:
    virtual ~GameService() = default;
    /// Initialised and signed in: cloud saves and the publisher's sign-in may follow.
    virtual bool IsInitialized() const = 0;
    engine::Signal<SignInOutcome> SignInFinished;

    // ---- sign-in and saved games ----
    /// How the sign-in ended, once it has (a listener that comes later reads it here).
    std::optional<SignInOutcome> SignInResult() const { return signInResult; }
    using OpenCallback = std::function<void(SavedGameStatus, const SavedGameHandle&)>;
    using ReadCallback = std::function<void(SavedGameStatus, const std::string& bytes)>;
    using CommitCallback = std::function<void(SavedGameStatus)>;

    /// The local player is signed in.
    virtual bool IsAuthenticated() const { return IsInitialized(); }
    /// Saved games can be asked for at all (signed in, and the service offers them).
    virtual bool SavedGamesAvailable() const { return false; }
    /// Opens (creating when absent) the named saved game; when two devices wrote it, the
    /// service settles the conflict itself before answering. Answers on a later frame.
    virtual void OpenSavedGame(const std::string& name, OpenCallback done) { done(SavedGameStatus::Unavailable, {name}); }
    /// Reads the whole content of an open saved game; zero bytes when it was never written.
    virtual void ReadSavedGame(const SavedGameHandle&, ReadCallback done) { done(SavedGameStatus::Unavailable, {}); }
    /// Replaces the content of an open saved game and closes it.
    virtual void CommitSavedGame(const SavedGameHandle&, const std::string&, CommitCallback done) {
        if (done) done(SavedGameStatus::Unavailable);
    }

    /// The installed game service, or null when the device has none.
    static GameService* Current();
    /// Installs `service` (null: none); returns the previous one.
    static GameService* Install(GameService* service);

protected:
    /// Records the outcome and announces it.
    void EndSignIn(SignInOutcome outcome) {
        signInResult = outcome;
        SignInFinished.Raise(outcome);
    }

private:
    std::optional<SignInOutcome> signInResult;
};

}  // namespace moonhop
