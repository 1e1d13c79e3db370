/*
 * Builds one JSON line per event and sends it to a file, to a string in memory, or to both. A
 * single function-local state holds the two sinks, the latest clock values and the line buffer.
 * The enabled flag is recomputed whenever a sink changes, so Emit skips the work while neither is
 * set. SetClock has to run before the records it is meant to stamp, because WriteRecord reads the
 * stored values.
 */
#include "engine/core/trace.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

namespace engine::trace {

namespace {
struct TraceState {
    std::FILE* file = nullptr;
    // Borrowed, not owned: the caller's string must stay alive until the capture is replaced or
    // set to null.
    std::string* capture = nullptr;
    std::string path;
    bool writeFailed = false;
    int64_t frame = 0;
    double gameSeconds = 0, realSeconds = 0;
    std::string line;
};
TraceState& State() {
    static TraceState state;
    return state;
}

void AppendEscaped(std::string& out, std::string_view s) {
    out += '"';
    for (char ch : s) {
        // As a signed char, a UTF-8 byte from 0x80 up would be negative and pass the
        // control-character test; unsigned, it is copied through unchanged.
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, double v) {
    // JSON has no literal for NaN or infinity.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    // Six significant digits, so 1234567 is written as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out += buf;
}

void AppendValue(std::string& out, const TraceField::Value& value) {
    if (auto* i = std::get_if<int64_t>(&value)) {
        out += std::to_string(*i);
    } else if (auto* d = std::get_if<double>(&value)) {
        AppendNumber(out, *d);
    } else if (auto* b = std::get_if<bool>(&value)) {
        out += *b ? "true" : "false";
    } else if (auto* s = std::get_if<std::string_view>(&value)) {
        AppendEscaped(out, *s);
    } else if (auto* v = std::get_if<Vec2>(&value)) {
        out += '[';
        AppendNumber(out, v->x);
        out += ',';
        AppendNumber(out, v->y);
        out += ']';
    }
}
}  // namespace

bool Open(const std::string& path) {
    Close();
    auto& st = State();
    st.file = std::fopen(path.c_str(), "w");
    st.path = path;
    st.writeFailed = false;
    // A failed open still leaves tracing on while a capture is set.
    enabled = st.file != nullptr || st.capture != nullptr;
    return st.file != nullptr;
}

void Close() {
    auto& st = State();
    if (st.file) std::fclose(st.file);
    st.file = nullptr;
    enabled = st.capture != nullptr;
}

bool WriteFailed() { return State().writeFailed; }

void SetClock(int64_t frame, double gameSeconds, double realSeconds) {
    auto& st = State();
    st.frame = frame;
    st.gameSeconds = gameSeconds;
    st.realSeconds = realSeconds;
}

void SetCapture(std::string* capture) {
    auto& st = State();
    st.capture = capture;
    enabled = st.file != nullptr || st.capture != nullptr;
}

void WriteRecord(std::string_view ev, std::initializer_list<TraceField> fields) {
    auto& st = State();
    std::string& line = st.line;
    line.clear();
    line += "{\"frame\":";
    line += std::to_string(st.frame);
    line += ",\"t\":";
    AppendNumber(line, st.gameSeconds);
    line += ",\"rt\":";
    AppendNumber(line, st.realSeconds);
    line += ",\"ev\":";
    AppendEscaped(line, ev);
    for (const auto& field : fields) {
        line += ',';
        AppendEscaped(line, field.key);
        line += ':';
        AppendValue(line, field.value);
    }
    line += "}\n";
    if (st.file) {
        const bool written = std::fwrite(line.data(), 1, line.size(), st.file) == line.size();
        // Flushing after each record ties a failure to the record that met it.
        if (std::fflush(st.file) != 0 || !written) {
            // Read before fclose, which may overwrite errno.
            const int why = errno;
            std::fclose(st.file);
            st.file = nullptr;
            st.writeFailed = true;
            enabled = st.capture != nullptr;
            log::Error("--trace " + st.path + ": cannot write the trace (" + std::strerror(why) + "); it stops here");
        }
    }
    // The capture still receives the line whose file write failed.
    if (st.capture) *st.capture += line;
}

}  // namespace engine::trace
