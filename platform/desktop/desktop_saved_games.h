#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/game_service.h"

namespace moonhop {

/// The desktop game service's cloud saved games: files in a cloud folder apart from the data
/// folder, so two data folders sharing one cloud folder behave like two devices on one account.
///
/// A saved game "NAME" is the file "NAME" (its bytes, as they are) beside "NAME.meta.json"
/// (its version, size and checksum). Both are written atomically; a file whose bytes do not
/// match its record is damaged: it is set aside ("NAME.damaged-<n>") and the read reports it,
/// so the game stays on its local copy. Two devices committing over the same version conflict;
/// the newest commit is kept, as the platform's automatic policy does. Answers come on a later
/// frame, through the owner's `Later`.
class DesktopSavedGames {
public:
    /// `failing` lists the requests a tester makes fail ("open", "read", "commit").
    DesktopSavedGames(std::filesystem::path cloudFolder, std::vector<std::string> failing,
                      std::function<void(std::function<void()>)> later);

    void Open(bool signedIn, const std::string& name, GameService::OpenCallback done);
    void Read(bool signedIn, const SavedGameHandle& game, GameService::ReadCallback done);
    void Commit(bool signedIn, const SavedGameHandle& game, const std::string& bytes, GameService::CommitCallback done);

    const std::filesystem::path& CloudFolder() const { return folder; }

private:
    struct Record {
        uint64_t version = 0;
        bool damaged = false;
    };
    SavedGameStatus Write(bool signedIn, const SavedGameHandle& game, const std::string& bytes);
    bool Fails(const std::string& request) const;
    std::filesystem::path DataPath(const std::string& name) const;
    std::filesystem::path MetaPath(const std::string& name) const;
    /// The saved game's version, after setting a damaged one aside.
    Record Inspect(const std::string& name) const;

    std::filesystem::path folder;
    std::vector<std::string> failing;
    std::function<void(std::function<void()>)> later;
};

}  // namespace moonhop
