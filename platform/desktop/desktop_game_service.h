#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/net/wall_clock.h"
#include "platform/desktop/desktop_saved_games.h"
#include "platform/game_service.h"

namespace moonhop {

/// How the desktop game service behaves; a tester changes it in "game_service.json" in the
/// data folder.
struct DesktopGameServiceSettings {
    enum class SignIn { Succeed, Fail, GiveUp, Never };
    /// Seconds of the frame clock from Start to the sign-in outcome. A window waits on it in
    /// real time, so it takes as long as a quick real sign-in; the fixed frames of a headless
    /// run cost no wall time and keep the longer one the seeded runs were made with.
    static constexpr double WINDOWED_SIGN_IN_DELAY = 0.2;
    static constexpr double HEADLESS_SIGN_IN_DELAY = 1.0;
    double signInDelay = HEADLESS_SIGN_IN_DELAY;
    SignIn signIn = SignIn::Succeed;
    /// Saved-game requests that fail ("open", "read", "commit").
    std::vector<std::string> failingSavedGameRequests;
    /// Signs in from the moment the service exists, as a phone's platform service signs the
    /// player in while the app opens, so the sign-in runs behind the splash rather than after
    /// it. Off, the sign-in waits for the first Start (the seeded headless runs keep that).
    bool signInAtLaunch = false;

    /// Reads the file (keys "signInDelay", "signIn": "succeed", "fail", "giveup" or "never",
    /// and "savedGameErrors": a list of requests) over `defaults`; a missing file gives the
    /// defaults, a bad one the defaults and a message in `error`.
    static DesktopGameServiceSettings Load(const std::filesystem::path& file, std::string* error,
                                           const DesktopGameServiceSettings& defaults);
    /// The settings a parsed file holds over `defaults`; on a bad value the defaults and the
    /// reason in `problem`.
    static DesktopGameServiceSettings FromJson(const nlohmann::json& json, std::string* problem,
                                               const DesktopGameServiceSettings& defaults);
};

/// The game service of a desktop build: the player signs in after a short delay, their
/// achievement records live in "achievements.json" in the data folder, and their saved games in
/// a cloud folder (none without one). Answers come one frame later or more, as a real service's
/// would; everything runs on the engine's frame clock.
///
/// A coin can move three achievements at once, so changes are gathered and the file is
/// rewritten whole and atomically at checkpoints (the game's progress saves, and when the
/// service goes) and otherwise at most once every RECORDS_WRITE_INTERVAL of real time, however
/// fast frames run; a change is answered once the write that holds it is done.
class DesktopGameService : public GameService {
public:
    static constexpr const char* RECORDS_FILE = "achievements.json";

    /// Rounds of answers given on the way out (an open's answer may ask for a commit, whose
    /// answer ends it), so the save made on quitting still reaches the cloud folder.
    static constexpr int FINAL_ANSWER_ROUNDS = 4;
    /// Real time between two writes of the records outside checkpoints.
    static constexpr std::chrono::seconds RECORDS_WRITE_INTERVAL{5};
    /// Far above 26 records; anything larger is not a records file.
    static constexpr std::uintmax_t MAX_RECORDS_BYTES = 1u << 20;

    DesktopGameService(DesktopGameServiceSettings settings, std::filesystem::path dataDir,
                       std::filesystem::path cloudFolder = {});
    ~DesktopGameService() override;
    DesktopGameService(const DesktopGameService&) = delete;
    DesktopGameService& operator=(const DesktopGameService&) = delete;

    /// Opens the game's drawing of this service's achievements screen.
    std::function<void()> showAchievementsScreen;

    bool IsInitialized() const override { return started; }
    bool IsSignedIn() const override { return signedIn; }
    void Start() override;
    void LoadAchievements(RecordsLoaded done) override;
    void ReportProgress(std::string_view id, double percent, Done done) override;
    void IncrementAchievement(std::string_view id, int steps, Done done) override;
    /// Kept in the trace only: the desktop has no console that counts events.
    void IncrementEvent(std::string_view id, int by) override;
    void ShowAchievementsUI() override;
    const std::vector<AchievementDescription>& Achievements() const override;
    void Checkpoint() override { FlushRecords(); }

    bool SavedGamesAvailable() const override { return signedIn && savedGames; }
    void OpenSavedGame(const std::string& name, OpenCallback done) override;
    void ReadSavedGame(const SavedGameHandle& game, ReadCallback done) override;
    void CommitSavedGame(const SavedGameHandle& game, const std::string& bytes, CommitCallback done) override;

private:
    const AchievementDescription* Find(std::string_view id) const;
    /// Applies a change to one record, to be written with the next batch; `done` is answered
    /// with the outcome of that write.
    void Change(const AchievementDescription& achievement, int steps, bool complete, Done done);
    /// Grants the achievements that come with enough of the others unlocked.
    void GrantForOthers();
    /// Answers `done` with false: nothing was changed.
    void Refuse(Done done);
    void ReadRecords();
    bool WriteRecords();
    /// Writes the records if they changed, then answers the changes that were waiting for it;
    /// a failed write is tried again with the next batch.
    void FlushRecords();
    void Answer(std::function<void()> answer);
    void AnswerDue();
    void Tick();

    DesktopGameServiceSettings settings;
    std::optional<DesktopSavedGames> savedGames;
    std::filesystem::path file;
    std::map<std::string, AchievementRecord, std::less<>> records;
    /// False when the records file may not be read or moved: it is then never written over.
    bool recordsWritable = true;
    std::vector<std::function<void()>> answers;
    std::vector<Done> awaitingWrite;
    bool recordsChanged = false;
    /// When the records were last written; the first change is written at once.
    std::optional<engine::WallClock::Instant> lastWrite;
    bool started = false;
    bool signingIn = false;
    bool signedIn = false;
    double wait = 0;
    int hook = -1;
};

}  // namespace moonhop
