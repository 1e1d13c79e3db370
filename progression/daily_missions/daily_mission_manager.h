#pragma once
#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "engine/net/wall_clock.h"
#include "progression/daily_missions/daily_mission.h"
#include "progression/progress_ports.h"

namespace moonhop {

/// One mission a day, kept in the settings store: it is drawn on the first start and when
/// the menu's button sees a new UTC day, play reports feed its progress, and once complete
/// it waits for the player to collect its 5 jewels.
class DailyMissionManager : public engine::Singleton<DailyMissionManager, false> {
public:
    /// What it asks of the game, handed over by the scene that builds it.
    ProgressPorts ports;
    static constexpr const char* DAILY_MISSION_TYPE = "DAILY_MISSION_TYPE";
    static constexpr const char* DAILY_MISSION_PROGRESS_VALUE = "DAILY_MISSION_PROGRESS_VALUE";
    static constexpr const char* DAILY_MISSION_DAYCHECK = "DAILY_MISSION_DAYCHECK";
    /// The target of each mission, by its value.
    static constexpr std::array<int, 3> PROGRESS_MAX_VALUE{100, 20, 3};

    /// Raised after every stored progress change.
    static inline engine::Signal<> UpdateDailyMissionProgressEvent;
    /// Jumps come every second or two, as fast as frames run headless: a count under way is
    /// written at most once in this much real time (at once after a quiet spell), and what
    /// waits goes with the next write of the settings, when the interval is over, on going to
    /// the background and on quitting. A completed mission is written at once.
    static constexpr std::chrono::seconds PROGRESS_WRITE_INTERVAL{5};

    /// Plays the jewel fly effect (the UI shell's); set by whoever builds the scene.
    std::function<void(std::optional<engine::Vec3> initPos, bool isJewel, int count)> playBonusRewardEffect;

    void UpdateProgress(DailyMission type, int count);
    void GrantReward(std::optional<engine::Vec3> initPos = std::nullopt);
    void SetNewMission();

    /// What the store holds now (absent type: NONE; a value outside the table comes back as it is).
    static DailyMission StoredType();
    static int StoredProgress();
    /// JUMP, BOOST and CLEAR have targets.
    static bool IsMissionUnderWay(DailyMission type);
    static int TargetOf(DailyMission type);
    /// Today's day of the month, UTC, by the device clock.
    static int TodayUtc();

    void OnUpdate() override;

protected:
    void OnSingletonCreate() override;
    void OnSingletonDestroy() override;

private:
    /// Writes the settings unless they were written less than the interval ago.
    void WriteProgressWhenDue();

    engine::Signal<>::Id newMissionSubscription{};
    std::optional<engine::WallClock::Instant> lastProgressWrite;
    bool progressUnwritten = false;
};

}  // namespace moonhop
