/*
 * Runs the ambient fish and bubbles frame by frame through a game manager, a camera and the object
 * pools. Some tests enter READY and let the manager's regular passes send the fish; others take
 * one from a pool by hand and give it a chosen start and destination. The game state's fish count
 * is compared with the copies on show and the copies idle in the pools, so a fish that ends
 * without being counted out or handed back is noticed. The pools build over several frames, and
 * the set-up waits for them before a test begins.
 */
#include "playfield/ambient/fish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_fixture.h"
#include "playfield/ambient/ambient_builder.h"
#include "playfield/pools/object_pool_manager.h"
#include "playfield/pools/pool_keys.h"

namespace moonhop::testing {
namespace {

/// The game manager with a camera, the fish pools, the generator and the bubbles.
class AmbientScene : public GameManagerScene {
protected:
    engine::GameObject* cameraObject = nullptr;
    ObjectPoolManager* pools = nullptr;

    void SetUp() override {
        GameManagerScene::SetUp();
        cameraObject = &engine::GameObject::Create("MainCamera");
        cameraObject->SetTag("MainCamera");
        // Half the view's height: with the camera at y 0 the view runs from -9.6 to 9.6.
        cameraObject->AddComponent<engine::Camera>().orthographicSize = 9.6f;
        pools = &engine::GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
        pools->poolList = FishTemplates();
        pools->poolAmount = {1, 1, 1, 1};  // few copies, so a fish not handed back shows as a new copy
        Ambient ambient = BuildAmbient(*cameraObject, 9.6f);
        gm->bubble.Reset(ambient.bubble);
        gm->fishNames = ambient.fishNames;
        gm->freeFish = ambient.freeFish;
        gm->LoadPlayerData();
        // The limit of 300 frames turns a build that never ends into a failed assertion below
        // instead of an endless loop.
        for (int i = 0; i < 300 && !pools->IsBuilt(); ++i) Frames(1);  // one copy a frame
        ASSERT_TRUE(pools->IsBuilt());
    }

    // Counts the active copies in the pool folders, independently of the game state's own count,
    // so the two can be checked against each other.
    int LiveFish() const {
        int n = 0;
        for (const char* key : pool_keys::FISH) {
            for (auto* copy : pools->GetFolder(key)->Children()) n += copy->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    // Counts active and hidden copies alike, so it grows when a pool had to make a new one.
    size_t Copies() const {
        size_t n = 0;
        for (const char* key : pool_keys::FISH) n += pools->GetFolder(key)->Children().size();
        return n;
    }
    size_t Idle() const {
        size_t n = 0;
        for (const char* key : pool_keys::FISH) n += pools->FindPool(key)->unusedList.size();
        return n;
    }
    // Counts 60 frames to the second and drops any part of a frame.
    void Seconds(double s) { Frames(static_cast<int>(s * 60)); }

    /// A fish taken as the generator takes one, and counted.
    Fish& TakeFish() {
        engine::GameObject* object = pools->Get(pool_keys::FISH[0]);
        // A fish that ends takes itself off this count, so one taken by hand has to be counted in
        // first for the tests to see it go from 1 to 0.
        gm->State().CountFishIn();
        return *object->GetComponent<Fish>();
    }
};

TEST_F(AmbientScene, SixFishAtMostAndTheNextOnlyWhenOneHasEnded) {
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    int most = 0;
    int sixthAt = -1;                            // the frame of the pass that sent the sixth fish
    for (int frame = 0; frame < 200; ++frame) {  // 3.3 s: seven passes, no fish has crossed yet
        Frames(1);
        if (gm->State().FishCount() == 6 && sixthAt < 0) sixthAt = frame;
        most = std::max(most, gm->State().FishCount());
    }
    ASSERT_GE(sixthAt, 0);
    EXPECT_EQ(most, GameManager::FISH_COUNT_MAX);
    EXPECT_EQ(LiveFish(), 6);
    EXPECT_EQ(gm->fishes.size(), 6u);

    // Just after a pass, one fish rises to the goal line and ends; the next pass replaces it.
    int frame = 200;
    // Passes come every 30 frames. Stopping 3 frames after one leaves room for the 5 frames below
    // to show five fish before a replacement is sent, and the 30 after that are sure to include
    // the next pass. With the sixth fish at frame 150, the loop runs from 200 to 213.
    while ((frame - sixthAt) % 30 != 3) {
        Frames(1);
        ++frame;
    }
    engine::GameObject* first = gm->fishes.front().Get();
    // One unit above the goal line, so the fish ends on one of its next steps.
    first->transform().SetPosition({0, gm->GoalLine()->transform().Position().y + 1, 0});
    Frames(5);
    EXPECT_EQ(gm->State().FishCount(), 5);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(LiveFish(), 5);
    Frames(30);
    EXPECT_EQ(gm->State().FishCount(), 6);
    EXPECT_EQ(LiveFish(), 6);
}

TEST_F(AmbientScene, FishStartBeyondTheViewsEdgeAndHeadForTheOtherSide) {
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    Seconds(2.6);
    // Half the view's width on a 9:16 screen: 9.6 * 0.5625 = 5.4.
    const float w = 9.6f * 0.5625f;
    ASSERT_FALSE(gm->fishes.empty());
    for (const auto& ref : gm->fishes) {
        engine::GameObject* fish = ref.Get();
        ASSERT_TRUE(fish);
        float scaleX = fish->transform().LocalScale().x;
        float x = fish->transform().Position().x;
        float y = fish->transform().Position().y;
        // Swimming right (+1) starts left of the view; since then at most 2.6 s of the fastest
        // fish, stepping every other frame.
        const float most = 2.6f * 4.0f * 0.5f + 0.2f;
        // The allowance is 2.6 * 4 * 0.5 + 0.2 = 5.4, so a fish swimming right has to be left of
        // -5.4 - 2.5 + 5.4 = -2.5, and one swimming left has to be right of 2.5.
        if (scaleX > 0) EXPECT_LT(x, -w - 2.5f + most);
        else EXPECT_GT(x, w + 2.5f - most);
        EXPECT_GE(y, 0.0f);
        // Fish may start up to 20 units above the view's top edge, which makes 29.6 the limit.
        EXPECT_LE(y, 9.6f + 20.0f);
    }
}

TEST_F(AmbientScene, AStageSetUpRestartsTheCountAndHandsTheFishBackForReuse) {
    gm->fishNames = {pool_keys::FISH[0]};  // one kind, so reuse is exact
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    Seconds(3.2);
    ASSERT_EQ(gm->State().FishCount(), 6);
    // Taken while six fish of one kind are out, so that pool has already grown past its single
    // copy. Any growth after this means the fish handed back were not reused.
    size_t copies = Copies();

    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));  // a retry sets the stage up again
    EXPECT_EQ(gm->State().FishCount(), 0);
    EXPECT_EQ(LiveFish(), 0);
    EXPECT_TRUE(gm->fishes.empty());
    EXPECT_EQ(Idle(), copies) << "the hidden fish are back in their pools";

    Seconds(3.2);
    EXPECT_EQ(gm->State().FishCount(), 6);
    EXPECT_EQ(Copies(), copies) << "the fish handed back are the ones taken again";
}

TEST_F(AmbientScene, NoFishOutsideReadyAndPlaying) {
    // Long enough for about four passes, at one every 30 frames, if fish were being sent.
    Seconds(2);
    EXPECT_EQ(gm->State().FishCount(), 0);
    EXPECT_EQ(LiveFish(), 0);
}

TEST_F(AmbientScene, AFishStartedLeftwardsIsMirroredSwimsLeftAndGoesBackToItsPool) {
    // Puts the goal line out of reach, so that arriving at the destination is what ends this swim.
    gm->Course().goalLine->transform().SetPosition({0, 1000, 0});
    Fish& fish = TakeFish();
    // Swims from x 3 to x -2, 5 units. The last value is a destination height, which does not make
    // the fish climb, as the level check below shows.
    fish.StartMoving(-1, {3, 2, 0}, -2, 22);
    EXPECT_FLOAT_EQ(fish.transform().LocalScale().x, -1.0f);
    EXPECT_NEAR(fish.transform().Position().x, 3.0f, 0.1f) << "the first step is taken at once";
    Seconds(0.5);
    EXPECT_LT(fish.transform().Position().x, 3.0f);
    EXPECT_FLOAT_EQ(fish.transform().Position().y, 2.0f) << "fish swim level";
    size_t idle = Idle();

    // 5 units at its slowest; steps come every 0.02 s, so at 60 frames a second every other frame.
    Seconds(2 * 5.0 / fish.minSpeed + 0.5);
    EXPECT_FALSE(fish.Object().ActiveSelf());
    EXPECT_EQ(gm->State().FishCount(), 0);
    EXPECT_EQ(Idle(), idle + 1);
    // The same copy is handed out again, so a mirrored scale or an old position left on it would
    // carry over into its next swim.
    EXPECT_FLOAT_EQ(fish.transform().LocalScale().x, 1.0f) << "back unmirrored";
    EXPECT_FLOAT_EQ(fish.transform().LocalPosition().x, 0.0f);
}

TEST_F(AmbientScene, APausedGameHoldsTheFishStill) {
    gm->Course().goalLine->transform().SetPosition({0, 1000, 0});
    Fish& fish = TakeFish();
    // The destination at x 50 is too far off to be reached here, so a fish that stops moving was
    // held and did not arrive.
    fish.StartMoving(1, {0, 2, 0}, 50, 22);
    Seconds(0.2);
    float x = fish.transform().Position().x;
    gm->SetState(PlayerState::PAUSING);
    Seconds(1);
    EXPECT_FLOAT_EQ(fish.transform().Position().x, x);

    // Even with time running, the paused state alone holds it.
    engine::Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_FLOAT_EQ(fish.transform().Position().x, x);
    EXPECT_TRUE(fish.Object().ActiveSelf());
}

// One row of the table below. A goalY of 1000 takes the goal line out of play, which leaves the
// view's lower edge as the only thing that can end the swim.
struct EndCase {
    const char* name;
    float goalY, cameraY, startY, destY;
    bool endsAtOnce;
};

class FishEnds : public AmbientScene, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FishEnds, AtTheGoalLineOrBelowTheViewTheSwimEndsWhereverTheFishIs) {
    const EndCase& c = GetParam();
    gm->Course().goalLine->transform().SetPosition({0, c.goalY, 0});
    cameraObject->transform().SetPosition({0, c.cameraY, 0});
    Fish& fish = TakeFish();
    fish.StartMoving(1, {0, c.startY, 0}, 50, c.destY);
    // No frame runs between StartMoving and these checks, so the swim has to end within the call
    // itself, and be counted out there too.
    EXPECT_EQ(!fish.Object().ActiveSelf(), c.endsAtOnce);
    EXPECT_EQ(gm->State().FishCount(), c.endsAtOnce ? 0 : 1);
}

// The first row starts exactly on the goal line, which already counts as reached. With the camera
// at 50 the view's lower edge is 50 - 9.6 = 40.4: a destination at 30 lies below it and ends the
// swim, while 40.5 is 0.1 above it and lets the fish go on.
INSTANTIATE_TEST_SUITE_P(Cases, FishEnds,
                         ::testing::Values(EndCase{"AtTheGoalLine", 5, 0, 5, 25, true},
                                           EndCase{"AboveTheGoalLine", 5, 0, 7, 27, true},
                                           EndCase{"DestBelowTheView", 1000, 50, 60, 30, true},
                                           EndCase{"DestJustInsideTheView", 1000, 50, 60, 40.5f, false},
                                           EndCase{"Neither", 1000, 0, 2, 22, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AmbientScene, BubblesRunFromEachStageSetUpUntilTheGoal) {
    auto* bubble = gm->bubble.Get();
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->IsPlaying());
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    EXPECT_TRUE(bubble->IsPlaying());
    Seconds(2);
    EXPECT_GT(bubble->ParticleCount(), 0);
    gm->SetBubble(false);
    // Asks about emission and not about playing, since bubbles already out may still be on their
    // way.
    EXPECT_FALSE(bubble->IsEmitting());
}

}  // namespace
}  // namespace moonhop::testing
