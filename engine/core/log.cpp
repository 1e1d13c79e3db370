/*
 * Sends each message to the installed sink, or to stderr when there is none. The sink, the quiet
 * flag and the seen keys are function-local statics, built on first use.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <string>
#include <unordered_set>

namespace engine::log {

namespace {
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
std::unordered_set<std::string>& SeenKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}
void Write(LogLevel level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // Quiet drops only Info, and only on the stderr path; a sink gets all levels.
    if (Quiet() && level == LogLevel::Info) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a zero byte, so the length is passed.
    std::fprintf(stderr, "moonhop: %s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

void Once(std::string_view key, LogLevel level, std::string_view message) {
    // The key is recorded even if Write then drops the message.
    if (SeenKeys().emplace(key).second) Write(level, message);
}

Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void SetQuiet(bool quiet) { Quiet() = quiet; }
void ResetOnce() { SeenKeys().clear(); }

}  // namespace engine::log
