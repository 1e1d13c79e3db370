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
/// A saved game "NAME" is the one file "NAME.savedgame" (a header with its version, size and
/// checksum, then its bytes), replaced whole by one rename, so no reader or kill ever sees data
/// and checksum apart. One that does not match its header is damaged: it is set aside
/// ("NAME.savedgame.damaged-<n>") and the read reports it, so the game stays on its local copy.
/// Copies an older build left as two files ("NAME" beside "NAME.meta.json") are read until the
/// next commit replaces them; each of those files was written whole, so their bytes are handed
/// out even when the record lags behind them (the game's own reader judges them), never set
/// aside. Two devices committing over the same version conflict; the newest commit is kept, as
/// the platform's automatic policy does. Answers come on a later frame, through the owner's
/// `Later`.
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
        enum class State { Absent, Found, Damaged, OutOfReach } state = State::Absent;
        uint64_t version = 0;
        std::string data;  ///< when Found
    };
    SavedGameStatus Write(bool signedIn, const SavedGameHandle& game, const std::string& bytes);
    bool Fails(const std::string& request) const;
    std::filesystem::path GamePath(const std::string& name) const;
    std::filesystem::path LegacyDataPath(const std::string& name) const;
    std::filesystem::path LegacyMetaPath(const std::string& name) const;
    /// The saved game as it stands, after setting a damaged one aside.
    Record Inspect(const std::string& name) const;
    Record InspectLegacy(const std::string& name) const;

    std::filesystem::path folder;
    std::vector<std::string> failing;
    std::function<void(std::function<void()>)> later;
};

}  // namespace moonhop
