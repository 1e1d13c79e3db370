#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/game_service.h"

namespace moonhop {

using AchievementRecords = std::map<std::string, AchievementRecord, std::less<>>;

/// "achievements.json": {"records":[{"id":…,"steps":…,"completed":…,"percent":…,
/// "lastReported":…}, …]}. Reading is forgiving per field: a field of the wrong type or out of
/// range takes its default (and `error` says how many did), and a record whose id `known` does not
/// accept is left out; only a document that is not that shape at all is refused (nothing, with
/// the reason in `error`).
std::optional<AchievementRecords> DecodeAchievementRecords(std::string_view bytes,
                                                           const std::function<bool(std::string_view)>& known,
                                                           std::string* error);
std::string EncodeAchievementRecords(const AchievementRecords& records);

}  // namespace moonhop
