// The built-in player on the real game scene with a frog that cannot climb: it flails, gives
// the stage up, and in the end stops the run instead of playing for ever.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "frontend/autoplay/auto_player.h"
#include "playfield/frog/frog.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

class StuckFrog : public GameSceneTest {};

TEST_F(StuckFrog, TheBuiltInPlayerGivesUpAndFinallyStopsTheRun) {
    ASSERT_TRUE(WaitForPools());
    gm->Progress().SetCurrStage(12);
    engine::GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
    auto* frog = dynamic_cast<Frog*>(gm->frog);
    ASSERT_NE(frog, nullptr);
    // Wherever a climb starts, the frog is held there: no jump ever gains height.
    bool holding = false;
    engine::Vec3 pin;
    int64_t firstGiveUp = -1, climbStart = -1;
    int pausesSeen = 0;
    PlayerState last = gm->_playerState;
    for (int frame = 0; frame < 6 * 4200 && !engine.QuitRequested(); ++frame) {
        Frames(1);
        if (gm->_playerState == PlayerState::PLAYING) {
            if (!holding) {
                pin = frog->transform().Position();
                holding = true;
                if (climbStart < 0) climbStart = engine::Time::FrameCount();
            }
            frog->transform().SetPosition(pin);
            frog->Body()->SetVelocity({});
        } else {
            holding = false;
        }
        if (gm->_playerState != last && gm->_playerState == PlayerState::PAUSING) {
            ++pausesSeen;
            if (firstGiveUp < 0) firstGiveUp = engine::Time::FrameCount();
        }
        last = gm->_playerState;
    }
    ASSERT_GT(climbStart, 0) << "the player pressed play and launched";
    ASSERT_GT(firstGiveUp, 0) << "the stuck frog's stage was given up";
    EXPECT_LT(firstGiveUp - climbStart, 3600 + 120) << "after a minute without height";
    EXPECT_GT(Count("\"ev\":\"jump\""), 10) << "it tried jumps of its own before giving up";
    EXPECT_EQ(Count("\"ev\":\"autoplay\""), 4);
    EXPECT_EQ(pausesSeen, 3) << "three times back to the lobby, the fourth ends the run";
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 3);
}

}  // namespace
}  // namespace moonhop::testing
