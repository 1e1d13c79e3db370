#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace moonhop::testing {

/// Collects the engine's messages of `minimum` level and up while it lives, then puts the
/// previous sink back, so a test that stops early never leaves the log writing into a dead
/// capture. Messages said only once per run are heard again: a capture sees what its own test
/// causes, whatever ran before.
class LogCapture {
public:
    explicit LogCapture(engine::LogLevel minimum = engine::LogLevel::Info) {
        engine::log::ResetOnce();
        previous = engine::log::SetSink([this, minimum](engine::LogLevel level, std::string_view message) {
            if (level >= minimum) lines.emplace_back(message);
        });
    }
    ~LogCapture() { engine::log::SetSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// How many lines contain `part`.
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    /// Whether one line contains both `part` and `other`.
    bool Has(std::string_view part, std::string_view other = {}) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos && line.find(other) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    engine::log::Sink previous;
};

}  // namespace moonhop::testing
