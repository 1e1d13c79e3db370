// The frog on the real game scene, headless, steered only by scripted touches through the
// platform's event path: launch rules, charge and pointer, taps in play, finger rules,
// facing, skins and trails, death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/storage/key_value_store.h"
#include "game/stage/pattern_template.h"
#include "playfield/frog/frog.h"
#include "progression/daily_missions/daily_mission_manager.h"
#include "support/game_manager_probe.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

class FrogScene : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_TRUE(WaitForPools());
        // Stage 1 holds the frog for the first-jump tutorial; these rules are the frog's own.
        gm->Progress().SetCurrStage(2);
        gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
        Frames(2);
        frog = dynamic_cast<Frog*>(gm->frog);
        ASSERT_NE(frog, nullptr);
    }
    /// Press at the anchor, drag to `end` over two frames and hold there.
    std::string Charge(Vec2 end, int finger = 0, int at = 1) {
        return Finger(at, "began", ANCHOR, finger) + Finger(at + 2, "moved", end, finger);
    }
    void Release(Vec2 at, int finger = 0) { Play(Finger(1, "ended", at, finger), 3); }

    Frog* frog = nullptr;
};

TEST_F(FrogScene, StartOfStageLaunchNeedsAnUpwardAimAndPowerTen) {
    struct Case {
        const char* name;
        Vec2 dir;
        float power;
        bool launches;
    };
    const Case cases[] = {
        {"just too weak", {0, 1}, 9.9f, false},
        {"aimed below horizontal", {0.8f, -0.6f}, 22.5f, false},
        {"exactly horizontal at ten", {1, 0}, 10.001f, true},
    };
    for (const Case& c : cases) {
        gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
        Frames(2);
        trace.clear();
        Vec2 end = DragEnd(ANCHOR, c.dir, std::sqrt(c.power / Frog::FORCE_MULTIPLIER));
        Play(Charge(end), 5);
        EXPECT_NEAR(frog->FirePower(), c.power, 0.01f) << c.name;
        Release(end);
        EXPECT_EQ(gm->_playerState == PlayerState::PLAYING, c.launches) << c.name;
        EXPECT_EQ(frog->IsShowingFrog(), c.launches) << c.name;
        EXPECT_EQ(trace.find(R"("ev":"jump")") != std::string::npos, c.launches) << c.name;
        EXPECT_FLOAT_EQ(frog->FirePower(), 0.0f) << c.name;  // the charge is cleared either way
    }
}

TEST_F(FrogScene, ChargeGrowsWithTheSquareOfTheDragAndDrawsThePointer) {
    Vec2 end = DragEnd(ANCHOR, {0, 1}, 1.2f);
    Play(Charge(end), 5);
    EXPECT_FLOAT_EQ(frog->FirePower(), Frog::FORCE_LIMIT_MAX);
    EXPECT_FLOAT_EQ(frog->pointerBody->transform().LocalScale().y, Frog::POINTER_LENGTH_MAX);
    EXPECT_NEAR(engine::Time::TimeScale(), GameManager::SLOW_MOTION_FACTOR, 1e-6);
    Release(end);
    ASSERT_NE(trace.find(R"("ev":"jump","dir":[0,1],"power":22.5)"), std::string::npos)
        << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // In play a half-unit drag charges 5.
    Play(Charge(DragEnd(ANCHOR, {0, 1}, 0.5f)), 5);
    EXPECT_NEAR(frog->FirePower(), 5.0f, 1e-3);
    EXPECT_NEAR(frog->pointerBody->transform().LocalScale().y, 3.0f * 5.0f / 22.5f, 1e-3);
}

TEST_F(FrogScene, ATapInPlayStopsTheFrogDeadAndCountsAsAJump) {
    Launch();
    Frames(10);
    ASSERT_GT(frog->Body()->Velocity().y, 1.0f);
    engine::Prefs::SetInt(DailyMissionManager::DAILY_MISSION_TYPE, static_cast<int>(DailyMission::JUMP));
    int before = DailyMissionManager::StoredProgress();
    trace.clear();
    Play(Finger(1, "began", ANCHOR) + Finger(2, "ended", ANCHOR), 2);
    EXPECT_NEAR(frog->Body()->Velocity().Length(), 0.0f, 1e-4);
    EXPECT_NE(trace.find(R"("ev":"jump","dir":[0,0],"power":0)"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("ev":"sound","clip":"JUMP_)"), std::string::npos);
    EXPECT_EQ(DailyMissionManager::StoredProgress(), before + 1) << "the tap counts for the daily JUMP mission";
}

TEST_F(FrogScene, OnlyTheFirstFingerSteersAndLiftingItForgetsBoth) {
    Launch();
    trace.clear();
    // Finger 1 lands while finger 0 charges, and drags far the other way: it changes nothing.
    Vec2 end = DragEnd(ANCHOR, {0, 1}, 1.2f);
    Play(Charge(end) + Finger(4, "began", {200, 400}, 1) + Finger(5, "moved", {100, 200}, 1), 6);
    EXPECT_FLOAT_EQ(frog->FirePower(), Frog::FORCE_LIMIT_MAX);
    EXPECT_NEAR(frog->FireDir().y, 1.0f, 1e-5);
    Release(end);
    EXPECT_NE(trace.find(R"("power":22.5)"), std::string::npos);
    // Finger 1 is still down but forgotten: moving it charges nothing, lifting it fires nothing.
    trace.clear();
    Play(Finger(1, "moved", {300, 900}, 1) + Finger(3, "ended", {300, 900}, 1), 5);
    EXPECT_FLOAT_EQ(frog->FirePower(), 0.0f);
    EXPECT_EQ(trace.find(R"("ev":"jump")"), std::string::npos) << trace;
}

TEST_F(FrogScene, AFingerHeldWhileControlReturnsIsIgnoredUntilLifted) {
    GameManagerProbe::SetTutorialPause(*gm, true);  // the frog is not controllable
    Play(Finger(1, "began", ANCHOR), 3);
    gm->State().ReleaseTutorialPause();
    Vec2 end = DragEnd(ANCHOR, {0, 1}, 1.2f);
    Play(Finger(1, "moved", end) + Finger(3, "ended", end), 5);
    EXPECT_EQ(gm->_playerState, PlayerState::READY);
    EXPECT_FALSE(frog->IsShowingFrog());
    // Pressed again, it steers.
    Launch();
    EXPECT_EQ(gm->_playerState, PlayerState::PLAYING);
}

TEST_F(FrogScene, APauseTakenWhileAimingForgetsTheFingerAndResumesAtFullSpeed) {
    Launch();
    Frames(10);
    Play(Charge(DragEnd(ANCHOR, {0, 1}, 0.8f)), 5);
    ASSERT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.001f) << "aiming: the short slow-motion step";
    gm->SetStateByIdx(static_cast<int>(PlayerState::PAUSING));
    Frames(5);  // the finger stays down through the pause
    const Vec2 stored = frog->Body()->Velocity();
    trace.clear();
    gm->DelayedResume();
    Frames(3);
    EXPECT_EQ(gm->_playerState, PlayerState::PLAYING);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f) << "the world runs at full speed again";
    // The held finger drags and lifts: it was down when control came back, so nothing fires.
    const Vec2 far = DragEnd(ANCHOR, {1, 0}, 3);
    Play(Finger(1, "moved", far) + Finger(3, "ended", far), 5);
    EXPECT_EQ(trace.find(R"("ev":"jump")"), std::string::npos) << trace;
    EXPECT_FLOAT_EQ(frog->FirePower(), 0.0f);
    EXPECT_LT(std::abs(frog->Body()->Velocity().x - stored.x), 1.0f) << "no sideways throw";
    // A new touch steers as usual.
    Launch();
    EXPECT_NE(trace.find(R"("ev":"jump")"), std::string::npos) << trace;
}

TEST_F(FrogScene, FacesItsPathAndTiltsAtMostFortyFiveDegrees) {
    Launch({0, 1}, 1.2f);
    Frames(2);
    auto& body = frog->frogBody->transform();
    // Straight up: mirrored (facing +x), steep, nose up.
    EXPECT_FLOAT_EQ(body.LocalScale().x, -frog->InitScale().x);
    EXPECT_FLOAT_EQ(body.LocalRotation(), 45.0f * -1.0f * body.LocalScale().x);
    // At rest in play it faces +x and is not tilted.
    Play(Finger(1, "began", ANCHOR) + Finger(2, "ended", ANCHOR), 2);
    frog->Body()->SetGravityScale(0);
    Frames(2);
    EXPECT_FLOAT_EQ(body.LocalScale().x, -frog->InitScale().x);
    EXPECT_FLOAT_EQ(body.LocalRotation(), 0.0f);
}

TEST_F(FrogScene, SkinNamesAndTheSpecialSkinsCustomTrail) {
    auto* skeleton = frog->skm.Get();
    ASSERT_NE(skeleton, nullptr);
    for (auto [index, name] : {std::pair{7, "frog_07"}, {12, "frog_12"}, {0, "frog_00"}}) {
        frog->SetFrogSkin(index);
        EXPECT_EQ(skeleton->SkinName(), name);
    }
    // A special skin in READY takes its custom trail from the pool and keeps it on reselection.
    gm->SelectSkin(100, [] {});
    ASSERT_EQ(gm->SkinIdx(), 100);
    frog->SetFrogSkin(100);
    EXPECT_EQ(skeleton->SkinName(), "frog_100");
    engine::GameObject* custom = frog->SpecialTrail();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->Name(), frog->SPECIAL_TRAIL_NAMES[0]);
    frog->SetFrogSkin(100);
    EXPECT_EQ(frog->SpecialTrail(), custom);
    // Back in the lobby the custom trail goes back to its pool.
    gm->SetStateByIdx(static_cast<int>(PlayerState::DEFAULT));
    Frames(1);
    EXPECT_EQ(frog->SpecialTrail(), nullptr);
    ASSERT_NE(custom->Parent(), nullptr);
    EXPECT_EQ(custom->Parent()->Name(), frog->SPECIAL_TRAIL_NAMES[0]);
}

TEST_F(FrogScene, ASpringyBlockTurnedRightThrowsTheRealFrogRightFromItsCentre) {
    auto& course = engine::GameObject::Create("TestCourse", gm->playObj.Get());
    const PieceBuilder* build = PieceRegistry::Find("JumpingBlock");
    ASSERT_NE(build, nullptr);
    (*build)(course, nlohmann::json{{"type", "JumpingBlock"}, {"x", 0}, {"y", 5}, {"rotation", -90}, {"power", 15}});
    Launch({0, 1}, 1.0f);  // straight up into the block
    for (int i = 0; i < 60 && trace.find(R"("ev":"boost")") == std::string::npos; ++i) Frames(1);
    ASSERT_NE(trace.find(R"("ev":"boost","power":15,"x":0,"y":5)"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("ev":"jump","dir":[1,)"), std::string::npos);
    Frames(2);
    EXPECT_NEAR(frog->Body()->Velocity().x, 15.0f, 0.01f);  // all of the throw goes right
    EXPECT_NEAR(frog->transform().Position().y, 5.0f, 0.2f);
}

TEST_F(FrogScene, DyingFrogIgnoresJumpsAndVanishesWhenTheAnimationEnds) {
    Launch();
    gm->SetState(PlayerState::GAMEOVER);
    Frames(2);
    ASSERT_TRUE(frog->anim->IsInState(Frog::DIE_STATE));
    EXPECT_FALSE(frog->m_FrogCollider->Enabled());
    trace.clear();
    frog->Jump({0, 1}, 20, true, {0, 5});
    EXPECT_EQ(trace.find(R"("ev":"jump")"), std::string::npos);
    Frames(120);
    EXPECT_FALSE(frog->Object().ActiveSelf());
}

// A flight to the moon cut short by switching the frog off must not hide it at the next stage's
// set-up; one still under way is ended there, and the frog goes with it.
TEST_F(FrogScene, SettingUpAfterAStoppedFlightLeavesTheFrogShown) {
    frog->StageClear();
    Frames(1);
    frog->Object().SetActive(false);  // stops its routines
    frog->Object().SetActive(true);
    frog->Initialize();
    EXPECT_TRUE(frog->Object().ActiveSelf()) << "no flight was under way";

    frog->StageClear();
    Frames(1);
    frog->Initialize();
    EXPECT_FALSE(frog->Object().ActiveSelf()) << "the flight under way is ended, frog and all";
}

}  // namespace
}  // namespace moonhop::testing
