#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"

namespace moonhop {

/// How a sign-in attempt ended.
enum class SignInOutcome { Succeeded, Failed, GaveUp };

/// The player's standing on one achievement, as the service keeps it.
struct AchievementRecord {
    std::string id;
    double percentCompleted = 0;  // 0..100
    bool completed = false;
    int currentSteps = 0;  // incremental achievements only
    /// Seconds since 1970 (UTC) of the last report; 0 when never reported.
    std::int64_t lastReportedUnix = 0;
};

/// One achievement as the service is configured: its names are localization terms.
struct AchievementDescription {
    std::string id;
    std::string nameTerm;
    std::string descriptionTerm;
    /// The description's "{0}" (a stage or an amount); empty when it has none.
    std::string descriptionValue;
    /// 0 for an unlock achievement, else the steps that complete it.
    int totalSteps = 0;
    /// Above 0: no play unlocks it; the service grants it once this many of the achievements
    /// that play unlocks are unlocked.
    int grantedAfterOthers = 0;
    bool IsIncremental() const { return totalSteps > 0; }
};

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

/// The platform's game service: sign-in, achievements and cloud saved games. A port installs
/// its own, the app installs the desktop one, tests install a fake. Every answer comes back on
/// the main thread.
class GameService {
public:
    using Done = std::function<void(bool ok)>;
    using RecordsLoaded = std::function<void(bool ok, std::vector<AchievementRecord> records)>;

    virtual ~GameService() = default;

    /// The service has been started (a sign-in has been tried or is under way).
    virtual bool IsInitialized() const = 0;
    virtual bool IsSignedIn() const = 0;
    /// Starts the service, which begins a sign-in; its outcome is raised on `SignInFinished`.
    virtual void Start() = 0;

    /// The signed-in player's records (answered later).
    virtual void LoadAchievements(RecordsLoaded done) = 0;
    /// Sets an achievement's progress; 100 unlocks it.
    virtual void ReportProgress(std::string_view id, double percent, Done done) = 0;
    /// Adds steps to an incremental achievement.
    virtual void IncrementAchievement(std::string_view id, int steps, Done done) = 0;
    /// Adds `by` to the service's own count of an event (its console's identifier).
    virtual void IncrementEvent(std::string_view id, int by) = 0;
    /// Opens the service's own achievements screen.
    virtual void ShowAchievementsUI() = 0;
    /// Every achievement the service knows, in its display order.
    virtual const std::vector<AchievementDescription>& Achievements() const = 0;
    /// Makes lasting now whatever the service still holds back. The game calls it where it
    /// saves its progress (a stage clear, going to the background, quitting), so a killed game
    /// loses no achievement step whose coins or stages reached the progress file.
    virtual void Checkpoint() {}

    /// Static, so listeners keep it when a service is swapped.
    static inline engine::Signal<SignInOutcome> SignInFinished;

    // ---- sign-in and saved games ----
    /// How the sign-in ended, once it has (a listener that comes later reads it here).
    std::optional<SignInOutcome> SignInResult() const { return signInResult; }
    using OpenCallback = std::function<void(SavedGameStatus, const SavedGameHandle&)>;
    using ReadCallback = std::function<void(SavedGameStatus, const std::string& bytes)>;
    using CommitCallback = std::function<void(SavedGameStatus)>;

    /// Saved games can be asked for at all (signed in, and the service offers them).
    virtual bool SavedGamesAvailable() const { return false; }
    /// Opens (creating when absent) the named saved game; when two devices wrote it, the
    /// service settles the conflict itself before answering. Answers on a later frame.
    virtual void OpenSavedGame(const std::string& name, OpenCallback done) {
        done(SavedGameStatus::Unavailable, {name});
    }
    /// Reads the whole content of an open saved game; zero bytes when it was never written.
    virtual void ReadSavedGame(const SavedGameHandle&, ReadCallback done) { done(SavedGameStatus::Unavailable, {}); }
    /// Replaces the content of an open saved game and closes it.
    virtual void CommitSavedGame(const SavedGameHandle&, const std::string&, CommitCallback done) {
        if (done) done(SavedGameStatus::Unavailable);
    }

    /// The installed service, or null: without one nobody is ever signed in.
    static GameService* Current();
    /// Installs `service` (null removes it); returns the previous one.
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
