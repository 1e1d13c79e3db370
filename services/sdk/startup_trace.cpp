#include "services/sdk/startup_trace.h"

#include <chrono>

#include "engine/core/trace.h"

namespace moonhop {

namespace {
// Taken while the program is being initialised, before main runs.
const auto PROCESS_START = std::chrono::steady_clock::now();
}  // namespace

double SecondsSinceLaunch() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - PROCESS_START).count();
}

void TraceStartup(std::string_view step) {
    if (!engine::trace::On()) return;
    const double wall = SecondsSinceLaunch();
    engine::trace::Emit("startup", {{"step", step}, {"wall", wall}});
}

}  // namespace moonhop
