#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One line per message on stderr (or a sink a test installs).
namespace log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
/// Reports a message only the first time its key is seen in this run.
void Once(std::string_view key, LogLevel level, std::string_view message);
using Sink = std::function<void(LogLevel, std::string_view)>;
/// Replaces the output; an empty sink restores stderr. Returns the previous sink.
Sink SetSink(Sink sink);
void SetQuiet(bool quiet);
void ResetOnce();
}  // namespace log

}  // namespace engine
