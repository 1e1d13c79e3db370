// Going to the background on the real game scene: what is only in memory reaches the file,
// and coming back during play shows the pause screen.
#include <gtest/gtest.h>

#include <string>

#include "game/save/progress_file.h"
#include "playfield/frog/frog.h"
#include "services/device/cross_platform_manager.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

class AppPauseSave : public GameSceneTest {
protected:
    // The script wants absolute frame numbers, so the offset is added to the current count: at
    // frame 100, an offset of 1 gives frame 101. The closing newline lets lines be joined into one
    // script.
    std::string AppLine(int inFrames, const char* what) {
        return "{\"frame\":" + std::to_string(engine::Time::FrameCount() + inFrames) + ",\"app\":\"" + what + "\"}\n";
    }
    // Reads the file again on each call, so it shows what was written and never what is just in
    // memory.
    ProgressLoad Stored() { return LoadProgressFile(gm->Progress().progressFilePath); }
    moonhop::Frog* Frog() { return dynamic_cast<moonhop::Frog*>(gm->frog); }
};

TEST_F(AppPauseSave, CoinsPickedUpInPlayAreSavedWhenTheAppGoesToTheBackground) {
    ASSERT_TRUE(gm->HasLoadedProgress());
    ASSERT_TRUE(WaitForPools());
    gm->Progress().SetCurrStage(12);
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    Frames(2);
    gm->SetState(PlayerState::PLAYING);
    // Entering play can leave the tutorial holding the game, so the hold is released to reach
    // ordinary play.
    gm->State().ReleaseTutorialPause();
    for (int i = 0; i < 25; ++i) gm->GetCoin();
    // The missing file also proves that nothing was saved earlier, so the file found after the
    // pause was written by going to the background.
    ASSERT_EQ(Stored().outcome, ProgressLoad::Outcome::Missing) << "a pickup alone does not write";

    Play(AppLine(1, "pause"), 3);
    ProgressLoad saved = Stored();
    ASSERT_EQ(saved.outcome, ProgressLoad::Outcome::Loaded);
    EXPECT_EQ(saved.playerData.currCoin, 25);
    EXPECT_EQ(saved.playerData.currStage, 12);
    ASSERT_TRUE(saved.playerData.currPatternData.has_value()) << "the course in play is kept";
    EXPECT_FALSE(saved.playerData.currPatternData->empty());
    EXPECT_EQ(gm->_playerState, PlayerState::PLAYING) << "nothing changes until the app is back";

    Play(AppLine(1, "resume"), 3);
    EXPECT_EQ(gm->_playerState, PlayerState::PAUSING);
    EXPECT_FALSE(CrossPlatformManager::Instance()->IsApplicationPaused());
}

TEST_F(AppPauseSave, LeavingFromTheMainMenuSavesAndComingBackChangesNothing) {
    ASSERT_EQ(gm->_playerState, PlayerState::DEFAULT);
    gm->GetCoin();
    // Both events sit in one script, at the next frame and four frames after it, and eight frames
    // are played to cover the two.
    Play(AppLine(1, "pause") + AppLine(5, "resume"), 8);
    EXPECT_EQ(Stored().playerData.currCoin, 1);
    EXPECT_EQ(gm->_playerState, PlayerState::DEFAULT);
}

TEST_F(AppPauseSave, NoGameTimePassesInTheBackgroundAndComingBackShowsThePauseScreen) {
    ASSERT_TRUE(WaitForPools());
    gm->Progress().SetCurrStage(12);
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    ASSERT_TRUE(WaitForFader());
    Frames(30);
    Launch();  // the frog is in the air: left alone it falls out of the view within seconds
    ASSERT_EQ(gm->_playerState, PlayerState::PLAYING);
    Play(AppLine(1, "pause"), 2);
    // The baseline is taken after the pause has taken effect. Read before it, the values would
    // include frames in which the frog still moved.
    const double gameTime = engine::Time::Now();
    const float frogY = Frog()->transform().Position().y;
    Frames(60 * 60);  // a minute away
    EXPECT_DOUBLE_EQ(engine::Time::Now(), gameTime) << "game time stands still in the background";
    EXPECT_FLOAT_EQ(Frog()->transform().Position().y, frogY);
    EXPECT_EQ(gm->_playerState, PlayerState::PLAYING) << "no death while the app was away";
    Play(AppLine(1, "resume"), 3);
    // The player is put on the pause screen instead of back into the fall, and has to resume by
    // hand.
    EXPECT_EQ(gm->_playerState, PlayerState::PAUSING);
    EXPECT_EQ(gm->CurrUIState(), UIState::PAUSE);
    EXPECT_TRUE(Root(UIState::PAUSE).ActiveSelf());
}

}  // namespace
}  // namespace moonhop::testing
