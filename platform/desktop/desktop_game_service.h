#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/game_service.h"

namespace moonhop {

/// The desktop's game service: a local player who signs in a moment after start, and saved
/// games kept as files in a cloud folder apart from the data folder, so two data folders
/// sharing one cloud folder behave like two devices on one account.
///
/// A saved game "NAME" is the file "NAME" (its bytes, as they are) beside "NAME.meta.json"
/// (its version, size and checksum). Both are written atomically; a file whose bytes do not
/// match its record is damaged: it is set aside ("NAME.damaged-<n>") and the read reports it,
/// so the game stays on its local copy. Two devices committing over the same version conflict;
/// the service resolves it for the newest commit, as the platform's automatic policy does.
///
/// Settings (strings in the key-value store) let a tester choose other outcomes:
/// "GameServiceDesktop_SignIn" is "succeed" (default), "fail", "giveup" or "never";
/// "GameServiceDesktop_Errors" lists the requests that fail, e.g. "open,read,commit".
/// Every answer comes on a later frame of the engine, as a real service's would.
class DesktopGameService : public GameService {
public:
    static constexpr const char* SIGN_IN_KEY = "GameServiceDesktop_SignIn";
    static constexpr const char* ERRORS_KEY = "GameServiceDesktop_Errors";
    /// How long the sign-in takes, in real seconds.
    static constexpr double SIGN_IN_DELAY = 0.5;
    /// Rounds of answers given on the way out (an open's answer may ask for a commit, whose
    /// answer ends it).
    static constexpr int FINAL_ANSWER_ROUNDS = 4;

    /// Starts the sign-in on the current engine's clock.
    explicit DesktopGameService(std::filesystem::path cloudFolder);
    ~DesktopGameService() override;
    DesktopGameService(const DesktopGameService&) = delete;
    DesktopGameService& operator=(const DesktopGameService&) = delete;

    bool IsInitialized() const override { return signedIn; }
    bool SavedGamesAvailable() const override { return signedIn; }
    void OpenSavedGame(const std::string& name, OpenCallback done) override;
    void ReadSavedGame(const SavedGameHandle& game, ReadCallback done) override;
    void CommitSavedGame(const SavedGameHandle& game, const std::string& bytes, CommitCallback done) override;

    const std::filesystem::path& CloudFolder() const { return folder; }

private:
    struct Record {
        uint64_t version = 0;
        bool damaged = false;
    };
    void Tick();
    void AnswerDue();
    SavedGameStatus Commit(const SavedGameHandle& game, const std::string& bytes);
    void Later(std::function<void()> answer);
    bool Fails(const char* request) const;
    std::filesystem::path DataPath(const std::string& name) const;
    std::filesystem::path MetaPath(const std::string& name) const;
    /// The saved game's version, after setting a damaged one aside.
    Record Inspect(const std::string& name) const;

    std::filesystem::path folder;
    bool signedIn = false;
    std::string signInPlan;
    double signInAt = 0;
    bool signInPending = true;
    int hook = 0;
    std::vector<std::function<void()>> answers;
};

}  // namespace moonhop
