#pragma once

namespace engine {

/// SIGTERM and SIGINT become a request to quit, from the first moment of the run: the
/// process installs this before anything else, so a signal that comes while the game is
/// still starting ends it the orderly way (progress saved) instead of killing it. The frame
/// loop turns a request into the same quit a closed window gives.
void InstallTerminationHandler();
/// Whether a SIGTERM or SIGINT has come since the handler was installed.
bool TerminationRequested();

}  // namespace engine
