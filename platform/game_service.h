#pragma once
#include <cstdint>
#include <functional>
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
    bool IsIncremental() const { return totalSteps > 0; }
};

/// The platform's game service: sign-in and achievements (cloud saved games join it later,
/// with the same asynchronous shape: an open, a read and a commit, each answered by a
/// callback on the main thread). A port installs its own, the app installs the desktop one,
/// tests install a fake. Every answer comes back on the main thread.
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
    /// Opens the service's own achievements screen.
    virtual void ShowAchievementsUI() = 0;
    /// Every achievement the service knows, in its display order.
    virtual const std::vector<AchievementDescription>& Achievements() const = 0;

    /// Static, so listeners keep it when a service is swapped.
    static inline engine::Signal<SignInOutcome> SignInFinished;

    /// The installed service, or null: without one nobody is ever signed in.
    static GameService* Current();
    /// Installs `service` (null removes it); returns the previous one.
    static GameService* Install(GameService* service);
};

}  // namespace moonhop
