#include "engine/core/termination.h"

#include <csignal>

namespace engine {

namespace {
volatile std::sig_atomic_t requested = 0;

void OnSignal(int) { requested = 1; }
}  // namespace

void InstallTerminationHandler() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequested() { return requested != 0; }

}  // namespace engine
