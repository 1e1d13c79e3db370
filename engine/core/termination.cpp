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
    // A launcher that started the game with them blocked would leave it deaf to both.
    sigset_t answered;
    sigemptyset(&answered);
    sigaddset(&answered, SIGTERM);
    sigaddset(&answered, SIGINT);
    sigprocmask(SIG_UNBLOCK, &answered, nullptr);
}

bool TerminationRequested() { return requested != 0; }

}  // namespace engine
