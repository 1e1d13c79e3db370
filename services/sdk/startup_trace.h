#pragma once
#include <string_view>

namespace moonhop {

/// Wall-clock seconds since the process started.
double SecondsSinceLaunch();

/// Records one step of start-up in the trace ("startup", with the step's name and "wall": the
/// wall-clock seconds since the process started, beside the frame and clocks every record has).
void TraceStartup(std::string_view step);

}  // namespace moonhop
