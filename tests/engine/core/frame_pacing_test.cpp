/*
 * Checks two pacing decisions as plain functions of their arguments: whether to wait on window
 * events, and how long to rest before the next frame.
 */
#include "engine/core/frame_pacing.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacing, OnlyAWindowInTheBackgroundWaitsOnEvents) {
    EXPECT_TRUE(engine::WaitsForEvents(false, true));
    EXPECT_FALSE(engine::WaitsForEvents(false, false));
    EXPECT_FALSE(engine::WaitsForEvents(true, true));  // headless frames are fixed steps
    EXPECT_FALSE(engine::WaitsForEvents(true, false));
}

TEST(FramePacing, TheTargetHoldsWindowedFramesToTheirShareOfASecond) {
    // The rest is 1/target minus the time already spent, never below zero: at target 60, 0.010 s
    // leaves about 0.0067 s and 0.050 s leaves 0. A target of 0 means no rest.
    struct Case {
        bool headless;
        int target;
        double since;
        double rest;
    };
    for (Case c : {Case{false, 60, 0.0, 1.0 / 60}, Case{false, 60, 0.010, 1.0 / 60 - 0.010},
                   Case{false, 60, 1.0 / 60, 0}, Case{false, 60, 0.050, 0}, Case{false, 30, 0.010, 1.0 / 30 - 0.010},
                   Case{false, 0, 0.0, 0}, Case{true, 60, 0.0, 0}}) {
        EXPECT_NEAR(engine::SecondsBeforeNextFrame(c.headless, c.target, c.since), c.rest, 1e-9)
            << "headless " << c.headless << " target " << c.target << " since " << c.since;
    }
}

}  // namespace
