#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

// The progress files the .NET serializer wrote, with the canonical JSON of each.
namespace moonhop::testing {

inline constexpr std::array<std::string_view, 5> GOLDEN_CASES = {"first_run", "mid_game", "legacy_skins", "empty_lists",
                                                                 "tutorial_stage"};

inline std::filesystem::path GoldenDir() { return std::filesystem::path(MOONHOP_SOURCE_DIR) / "testdata" / "nrbf"; }

/// A fixture file's bytes; a missing one fails the test naming it, rather than as an empty record.
inline std::string ReadFixture(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) throw std::runtime_error("missing test fixture " + file.string());
    return ReadFile(file);
}

inline std::string GoldenSave(std::string_view name) {
    return ReadFixture(GoldenDir() / (std::string(name) + ".save"));
}
inline std::string GoldenJson(std::string_view name) {
    return ReadFixture(GoldenDir() / (std::string(name) + ".json"));
}

}  // namespace moonhop::testing
