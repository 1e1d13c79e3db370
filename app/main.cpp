/*
 * Installs the termination handler, parses the arguments, then prints the help or version text or
 * hands over to RunApp, whose result becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "engine/core/termination.h"

int main(int argc, char** argv) {
    // First thing: a SIGTERM while the game starts must end it the orderly way.
    engine::InstallTerminationHandler();
    std::vector<std::string> args(argv + 1, argv + argc);
    moonhop::ParseResult parsed = moonhop::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "moonhop: %s\n", parsed.error.c_str());
        return 2;
    }
    // Help wins over version when both are given; a parse error beats both.
    if (parsed.options->help) {
        std::fputs(moonhop::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options->version) {
        std::fputs(moonhop::VersionText().c_str(), stdout);
        return 0;
    }
    return moonhop::RunApp(*parsed.options);
}
