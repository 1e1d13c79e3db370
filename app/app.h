#pragma once
#include "app/command_line.h"

namespace moonhop {

/// Runs the game as the command line says; returns the process exit code.
int RunApp(const CommandLine& options);

}  // namespace moonhop
