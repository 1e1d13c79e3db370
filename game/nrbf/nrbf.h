#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/nrbf/read_limits.h"
#include "vocabulary/player_data.h"

// The progress record in the .NET binary serialization format: files the .NET serializer
// wrote load here, and what is written here loads there. See README.md in this folder.

namespace moonhop::nrbf {

/// The record, or why the bytes are not readable progress.
struct ReadResult {
    std::optional<PlayerData> playerData;
    std::string error;  ///< a human reason, empty on success

    explicit operator bool() const { return playerData.has_value(); }
};

/// Reads untrusted bytes. Never throws; bytes after the end of the record graph are
/// ignored, because files overwritten in place by older versions keep an old tail.
ReadResult ReadPlayerData(std::string_view bytes, const ReadLimits& limits = {});

/// The exact bytes the .NET serializer writes for this record, when its lists were built
/// by adding one element at a time (that fixes the spare capacity and the version counts).
std::string WritePlayerData(const PlayerData& data);
/// The same, appended to `out` (reuses its capacity).
void WritePlayerData(const PlayerData& data, std::string& out);

}  // namespace moonhop::nrbf
