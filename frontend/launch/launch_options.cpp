/*
 * Keeps one process-wide copy of the launch options; readers get the defaults until it is set.
 */
#include "frontend/launch/launch_options.h"

namespace moonhop {

namespace {
LaunchOptions g_options;
}  // namespace

const LaunchOptions& CurrentLaunchOptions() { return g_options; }

void SetLaunchOptions(const LaunchOptions& options) { g_options = options; }

}  // namespace moonhop
