/*
 * Checks the full-screen fade that hides a change of game state: the cover darkens, the manager's
 * state changes under it, and the cover clears again. The fixture builds a canvas with a fader and
 * hands it to the manager, and the tests step frames at 60 a second and watch the cover's opacity,
 * its place among its siblings and the state. A fade to the menu also waits for the moon, for
 * which a fake stands in. The remaining tests cover repeated, unknown and interrupted requests,
 * and a manager with no fader.
 */
#include "game/look/fader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_fixture.h"

namespace moonhop::testing {
namespace {

/// A moon whose lobby idle pose is switched on by the test.
class FakeMoon : public engine::Component, public MoonPort {
public:
    // Off at first, so a fade to the menu stays covered until a test turns it on. The fake's other
    // calls do nothing.
    bool lobbyIdle = false;
    void ResetParentOfMoon() override {}
    void PlayMoonAnimation(MoonAnimation) override {}
    bool IsPlayingLobbyIdle() const override { return lobbyIdle; }
    void StartInterstitialAd() override {}
};

class FaderScene : public GameManagerScene {
protected:
    Fader* fader = nullptr;
    engine::Image* image = nullptr;
    engine::GameObject* canvas = nullptr;

    void SetUp() override {
        GameManagerScene::SetUp();
        canvas = &engine::ui::CreateCanvas("UICanvas").Object();
        // A second child for the canvas: with the fader alone, the front and the back of the list
        // would be the same object and the drawing order could not be checked.
        engine::ui::CreateImage("Screen", canvas, engine::Color::White());
        fader = &BuildFader(*canvas);
        image = fader->fadeImage;
        // The manager has to know the fader, because FadeOrSetState looks there to decide between
        // fading and changing at once.
        gm->fader = fader;
        gm->LoadPlayerData();
        gm->Progress().SetCurrStage(12);
    }

    void EnterReady() {
        gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
        Frames(1);
    }

    /// Frames until `done` holds (at most `limit`), or -1.
    template <class Pred>
    int FramesUntil(Pred done, int limit = 300) {
        // A frame runs before each check, so the smallest result is 1 even if the condition held
        // beforehand. A result of -1 also fails the tests that expect a count above 0.
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (done()) return n;
        }
        return -1;
    }
};

// The state a fade starts from sets its speed, so each case pairs that state with the length it
// should give.
struct HalfCase {
    const char* name;
    PlayerState from;
    int halfFrames;  // frames per half, at 60 frames a second
};

class FaderHalves : public FaderScene, public ::testing::WithParamInterface<HalfCase> {};

TEST_P(FaderHalves, EachHalfTakesItsTimeAndTheFaderBlocksTouchesMeanwhile) {
    EnterReady();
    // The launch comes first so that game over or the pause is entered from a climb under way.
    gm->FrogFirstFire();
    gm->SetState(GetParam().from);
    ASSERT_EQ(gm->_playerState, GetParam().from);
    EXPECT_FALSE(image->RaycastTarget());

    fader->FadeOutAndIn(static_cast<int>(PlayerState::READY));
    EXPECT_TRUE(fader->isPlaying);
    EXPECT_TRUE(image->RaycastTarget()) << "the cover catches every touch during a fade";
    EXPECT_EQ(canvas->Children().back(), &fader->Object()) << "drawn over the whole UI";
    EXPECT_EQ(Count(R"("ev":"fade","dest":1)"), 1);

    // The cover takes one step inside FadeOutAndIn itself, so from game over 14 more frames are
    // expected, not 15.
    int covered = FramesUntil([&] { return image->Alpha() >= 1.0f; });
    EXPECT_NEAR(covered, GetParam().halfFrames - 1, 1) << "the first step is taken at the call";
    EXPECT_NE(gm->_playerState, PlayerState::READY) << "with no ad the change waits one frame";
    Frames(1);
    EXPECT_EQ(gm->_playerState, PlayerState::READY);

    // Counted from the frame of the state change, the uncovering takes a full half again.
    int shown = FramesUntil([&] { return !fader->isPlaying; });
    EXPECT_NEAR(shown, GetParam().halfFrames, 1);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_EQ(canvas->Children().front(), &fader->Object()) << "idle behind every screen";
}

// Leaving game over takes 15 frames each way, a quarter of a second, and leaving a pause 30. The
// lambda puts the case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(FromGameOverAndPause, FaderHalves,
                         ::testing::Values(HalfCase{"GameOver", PlayerState::GAMEOVER, 15},
                                           HalfCase{"Pause", PlayerState::PAUSING, 30}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FaderScene, TwoRequestsInOneFrameMakeOneFadeAndOneStateChange) {
    fader->FadeOutAndIn(static_cast<int>(PlayerState::READY));
    fader->FadeOutAndIn(static_cast<int>(PlayerState::READY));
    // Counted after both requests but before any frame, so the difference holds only the changes
    // made by the fade itself.
    int before = Count(R"("ev":"state","value":"READY")");
    FramesUntil([&] { return !fader->isPlaying; });
    EXPECT_EQ(Count(R"("ev":"fade")"), 1);
    EXPECT_EQ(Count(R"("ev":"state","value":"READY")") - before, 1);
    EXPECT_EQ(gm->_playerState, PlayerState::READY);
}

TEST_F(FaderScene, TheFadeToTheMenuStaysCoveredUntilTheMoonIdlesInTheLobby) {
    auto& moon = engine::GameObject::Create("Moon").AddComponent<FakeMoon>();
    gm->moon = &moon;
    EnterReady();
    fader->FadeOutAndIn(static_cast<int>(PlayerState::DEFAULT));
    // 150 frames are far more than the 30 the cover needs, so the state has changed and only the
    // moon is holding the cover.
    Frames(150);
    EXPECT_EQ(gm->_playerState, PlayerState::DEFAULT);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f) << "the menu is not shown before the moon is ready";
    EXPECT_TRUE(fader->isPlaying);

    moon.lobbyIdle = true;
    int shown = FramesUntil([&] { return !fader->isPlaying; });
    // One frame to notice that the moon is idling and 30 to clear the cover.
    EXPECT_NEAR(shown, 31, 1);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
}

TEST_F(FaderScene, AMoonThatNeverIdlesHoldsTheCoverOnlyForALimitedTime) {
    auto& moon = engine::GameObject::Create("Moon").AddComponent<FakeMoon>();
    gm->moon = &moon;
    EnterReady();
    fader->FadeOutAndIn(static_cast<int>(PlayerState::DEFAULT));
    // 30 frames to cover, then the longest wait less 10 frames, so the cover must still be
    // complete. What remains is those 10 frames and 30 of clearing, the 40 expected below.
    Frames(30 + static_cast<int>(Fader::MAX_LOBBY_WAIT * 60) - 10);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
    int shown = FramesUntil([&] { return !fader->isPlaying; });
    EXPECT_NEAR(shown, 40, 2);
    EXPECT_FALSE(image->RaycastTarget());
}

TEST_F(FaderScene, WithNoMoonTheFadeToTheMenuDoesNotHangCovered) {
    EnterReady();
    // The manager has no moon here, so there is nothing to wait for and the fade must finish by
    // itself within the 300 frames allowed.
    fader->FadeOutAndIn(static_cast<int>(PlayerState::DEFAULT));
    EXPECT_GT(FramesUntil([&] { return !fader->isPlaying; }), 0);
    EXPECT_EQ(gm->_playerState, PlayerState::DEFAULT);
}

TEST_F(FaderScene, TheFadeToPlayingSetsTheStateAtFullCover) {
    EnterReady();
    gm->SetState(PlayerState::GAMEOVER);
    fader->FadeOutAndIn(static_cast<int>(PlayerState::PLAYING));
    // Game over gives the 15-frame half with its first step taken at the call, so full cover comes
    // at about frame 14.
    int changed = FramesUntil([&] { return gm->_playerState == PlayerState::PLAYING; });
    EXPECT_NEAR(changed, 14, 1) << "no ad, no wait: the state changes at full cover";
    // The clearing may already have taken its first step, leaving about 1 - 1/15 = 0.93, so the
    // check does not ask for full cover.
    EXPECT_GT(image->Alpha(), 0.9f) << "and the fade in begins in the same frame";
}

TEST_F(FaderScene, RealTimeKeepsTheFadeGoingWhileTheGameIsStopped) {
    EnterReady();
    gm->FrogFirstFire();
    gm->SetState(PlayerState::PAUSING);
    // The pause stops game time, so a fade driven by scaled time would never move. The limit of 40
    // frames leaves room for the 30 of covering and the frame the change waits.
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    fader->FadeOutAndIn(static_cast<int>(PlayerState::DEFAULT));
    EXPECT_GT(FramesUntil([&] { return gm->_playerState == PlayerState::DEFAULT; }, 40), 0);
}

TEST_F(FaderScene, OtherDestinationsAndAnInactiveFaderChangeNothing) {
    EnterReady();
    // 7 is not a destination the fader acts on: the fade runs to its end and the state stays as it
    // was.
    fader->FadeOutAndIn(7);
    FramesUntil([&] { return !fader->isPlaying; });
    EXPECT_EQ(gm->_playerState, PlayerState::READY);

    fader->Object().SetActive(false);
    // An inactive fader must refuse the request outright, since it would otherwise be marked as
    // playing with nothing to finish it.
    fader->FadeOutAndIn(static_cast<int>(PlayerState::DEFAULT));
    EXPECT_FALSE(fader->isPlaying);
    Frames(60);
    EXPECT_EQ(gm->_playerState, PlayerState::READY);
}

TEST_F(FaderScene, AFaderCutOffMidFadeLeavesTheScreenUncoveredAndTouchable) {
    EnterReady();
    fader->FadeOutAndIn(static_cast<int>(PlayerState::DEFAULT));
    // Ten frames in, the screen is only partly covered and touches are blocked. Switching the
    // fader off now must undo both, or the screen would stay dim and dead to touch.
    Frames(10);
    fader->Object().SetActive(false);
    EXPECT_FALSE(fader->isPlaying);
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
    // isPlaying has to be cleared by the cut-off as well, because a fade still marked as playing
    // would make this new request be ignored.
    fader->Object().SetActive(true);
    fader->FadeOutAndIn(static_cast<int>(PlayerState::DEFAULT));
    EXPECT_TRUE(fader->isPlaying) << "a new fade is accepted";
}

TEST_F(FaderScene, ControlsFadeWhenThereIsAFaderAndChangeAtOnceWithout) {
    EnterReady();
    FadeOrSetState(*gm, PlayerState::DEFAULT);
    // With a fader the call only starts the fade, and the state waits for the cover.
    EXPECT_EQ(gm->_playerState, PlayerState::READY);
    EXPECT_TRUE(fader->isPlaying);
    FramesUntil([&] { return !fader->isPlaying; });

    // Without a fader the same call has to change the state before it returns, so no frame is run
    // before the check.
    gm->fader = nullptr;
    FadeOrSetState(*gm, PlayerState::READY);
    EXPECT_EQ(gm->_playerState, PlayerState::READY);
}

TEST_F(FaderScene, ResetFaderMakesItTransparentBlack) {
    // White is fully opaque, so a reset that changed nothing, or only the opacity, would be
    // noticed.
    image->SetColor(engine::Color::White());
    fader->ResetFader();
    EXPECT_EQ(image->GetColor(), Fader::RESET_COLOR);
}

}  // namespace
}  // namespace moonhop::testing
