#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/game_service.h"

namespace moonhop {

/// How the desktop game service behaves; a tester changes it in "game_service.json" in the
/// data folder.
struct DesktopGameServiceSettings {
    double signInDelay = 1.0;  // seconds from Start to the sign-in outcome
    bool signInFails = false;  // "signIn": "fail" makes every sign-in fail

    /// Reads the file (keys "signInDelay" and "signIn": "succeed" or "fail"); a missing file
    /// gives the defaults, a bad one the defaults and a message in `error`.
    static DesktopGameServiceSettings Load(const std::filesystem::path& file, std::string* error);
};

/// The game service of a desktop build: the player signs in after a short delay and their
/// achievement records live in "achievements.json" in the data folder, rewritten whole and
/// atomically after every change. Answers come one frame later, as a real service's would;
/// everything runs on the engine's frame clock.
class DesktopGameService : public GameService {
public:
    static constexpr const char* RECORDS_FILE = "achievements.json";

    DesktopGameService(DesktopGameServiceSettings settings, std::filesystem::path dataDir);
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
    void ShowAchievementsUI() override;
    const std::vector<AchievementDescription>& Achievements() const override;

private:
    const AchievementDescription* Find(std::string_view id) const;
    /// Applies a change to one record and writes the file; false when it could not be kept.
    bool Change(const AchievementDescription& achievement, int steps, bool complete);
    void ReadRecords();
    bool WriteRecords();
    void Answer(std::function<void()> answer);
    void Tick();

    DesktopGameServiceSettings settings;
    std::filesystem::path file;
    std::map<std::string, AchievementRecord, std::less<>> records;
    std::vector<std::function<void()>> answers;
    bool started = false;
    bool signingIn = false;
    bool signedIn = false;
    double wait = 0;
    int hook = -1;
};

}  // namespace moonhop
