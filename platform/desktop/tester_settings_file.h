#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace moonhop {

/// A tester's settings file in the data folder ("ads.json", "game_service.json"), read through
/// the checked reader: a folder, a pipe, a device or an oversized file in its place is refused
/// without blocking. Returns the parsed object; a missing file gives an empty object and no
/// message, anything else that is not a JSON object gives an empty object and the reason in
/// `problem`.
nlohmann::json ReadTesterSettingsFile(const std::filesystem::path& file, std::string* problem);

/// Reads a number key when present: it must lie in [0, `most`]. Returns false and says why in
/// `problem` otherwise; `out` keeps its value when the key is absent.
bool ReadBoundedNumber(const nlohmann::json& json, std::string_view key, double most, double& out,
                       std::string* problem);

/// The most seconds a tester may set for a delay or an ad's length (as the flags allow).
inline constexpr double MAX_TESTER_SECONDS = 600;

}  // namespace moonhop
