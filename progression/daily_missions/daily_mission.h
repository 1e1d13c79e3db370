#pragma once
#include <cstdint>

namespace moonhop {

/// The kind of the current daily mission.
enum class DailyMission : std::int32_t {
    NONE = -1,
    JUMP = 0,      ///< jumps of the frog during play
    BOOST = 1,     ///< springy blocks entered
    CLEAR = 2,     ///< stages cleared
    COMPLETE = 3,  ///< done, reward not yet collected
};

}  // namespace moonhop
