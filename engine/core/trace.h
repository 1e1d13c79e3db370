#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math.h"

namespace engine {

/// One field of a trace record. Strings are copied only when the trace is on.
struct TraceField {
    using Value = std::variant<int64_t, double, bool, std::string_view, Vec2>;
    std::string_view key;
    Value value;
    // Integers by their fundamental types, which are distinct everywhere: int64_t, uint64_t and
    // size_t stand for different ones of these on different platforms.
    TraceField(std::string_view k, int v) : key(k), value(int64_t{v}) {}
    TraceField(std::string_view k, long v) : key(k), value(int64_t{v}) {}
    TraceField(std::string_view k, long long v) : key(k), value(int64_t{v}) {}
    TraceField(std::string_view k, unsigned v) : key(k), value(int64_t{v}) {}
    TraceField(std::string_view k, unsigned long v) : key(k), value(static_cast<int64_t>(v)) {}
    TraceField(std::string_view k, unsigned long long v) : key(k), value(static_cast<int64_t>(v)) {}
    TraceField(std::string_view k, float v) : key(k), value(double{v}) {}
    TraceField(std::string_view k, double v) : key(k), value(v) {}
    TraceField(std::string_view k, bool v) : key(k), value(v) {}
    TraceField(std::string_view k, const char* v) : key(k), value(std::string_view(v)) {}
    TraceField(std::string_view k, std::string_view v) : key(k), value(v) {}
    TraceField(std::string_view k, const std::string& v) : key(k), value(std::string_view(v)) {}
    TraceField(std::string_view k, Vec2 v) : key(k), value(v) {}
};

/// What the game did, one JSON object a line. Costs one branch when no trace file is open.
namespace trace {
bool Open(const std::string& path);
void Close();
/// Whether a record could not be written to the trace file (a full disk, a closed pipe): the
/// trace stops there, the reason is logged once, and the run ends with a failure.
bool WriteFailed();
inline bool enabled = false;
inline bool On() { return enabled; }
/// The engine stamps every record with the frame and both clocks.
void SetClock(int64_t frame, double gameSeconds, double realSeconds);
void WriteRecord(std::string_view ev, std::initializer_list<TraceField> fields);
inline void Emit(std::string_view ev, std::initializer_list<TraceField> fields = {}) {
    if (enabled) WriteRecord(ev, fields);
}
/// A sink for tests: every record line also goes here while set.
void SetCapture(std::string* capture);
}  // namespace trace

}  // namespace engine
