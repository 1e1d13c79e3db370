/*
 * Tests what happens when the frog touches a coin, springy block, death zone or goal line, and how
 * pooled effects are reused. A test places a piece, gives it a trigger collider and its behaviour,
 * then teleports the frog onto it and lets frames run so that physics reports the contact. Results
 * are read from the game manager, the recorded jumps, the trace events, the idle pool lists and
 * the recorded vibrations. The shared setup parks the frog out of reach, so nothing is touched
 * before a test asks for it.
 */
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/storage/key_value_store.h"
#include "game/game_manager/game_manager_fixture.h"
#include "platform/vibrator.h"
#include "playfield/builders/course_pieces.h"
#include "playfield/pieces/coin.h"
#include "playfield/pieces/death.h"
#include "playfield/pieces/goal_line.h"
#include "playfield/pieces/jumping_block.h"
#include "playfield/pools/object_pool_manager.h"
#include "playfield/pools/pool_keys.h"
#include "progression/daily_missions/daily_mission_manager.h"
#include "services/sound/sound_manager.h"
#include "support/game_manager_probe.h"

namespace moonhop::testing {
namespace {

// Stands in for the device vibrator and keeps the requested durations in order, so a test can
// check both the number of buzzes and their length.
class RecordingVibrator : public Vibrator {
public:
    std::vector<long> buzzes;
    void Vibrate(long milliseconds) override { buzzes.push_back(milliseconds); }
};

/// The game manager's scene with a physical frog (tagged, with a body and a round collider),
/// the effect pools and the daily missions.
class CoursePieces : public GameManagerScene {
protected:
    ObjectPoolManager* pools = nullptr;
    RecordingVibrator vibrator;
    // Holds what was installed before the test; the recording vibrator is a member of the fixture
    // and must not stay installed after it is destroyed.
    Vibrator* previousVibrator = nullptr;

    void SetUp() override {
        GameManagerScene::SetUp();
        previousVibrator = Vibrator::Install(&vibrator);
        auto& frogObj = frog->Object();
        frogObj.SetTag("FROG");
        // Far below the pieces used here, which lie between y = -10 and y = 12.
        frogObj.transform().SetPosition({0, -50});
        auto& body = frogObj.AddComponent<engine::Rigidbody2D>();
        // Without gravity the frog stays where a test puts it instead of drifting into or out of a
        // contact.
        body.SetGravityScale(0);
        frogObj.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
        auto& poolObj = engine::GameObject::Create("ObjectPoolManager");
        pools = &poolObj.AddComponent<ObjectPoolManager>();
        pools->poolList = CourseEffectTemplates();
        // One object per pool means that a single use empties the idle list, which makes a taken
        // effect easy to detect.
        pools->poolAmount = {1, 1, 1, 1, 1};
        engine::GameObject::Create("DailyMissionManager").AddComponent<DailyMissionManager>();
        // The mission type is stored in advance so that a boost counts towards progress.
        engine::Prefs::SetInt(DailyMissionManager::DAILY_MISSION_TYPE, static_cast<int>(DailyMission::BOOST));
        engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
        gm->LoadPlayerData();
        Frames(6);
    }
    void TearDown() override {
        // Restored before the base teardown, while the fixture's own vibrator is still alive.
        Vibrator::Install(previousVibrator);
        GameManagerScene::TearDown();
    }

    /// Puts the frog onto `at` and lets a physics step deliver the contact.
    void FrogTo(engine::Vec2 at) {
        frog->Object().transform().SetPosition(engine::Vec3(at));
        Frames(3);
    }
    // Breaks the overlap, so that the next FrogTo makes a fresh contact rather than continuing the
    // old one.
    void FrogAway() { FrogTo({0, -50}); }

    engine::GameObject& Piece(const char* name, engine::Vec2 at, float rotation = 0) {
        auto& obj = engine::GameObject::Create(name);
        obj.transform().SetPosition(engine::Vec3(at));
        obj.transform().SetRotation(rotation);
        return obj;
    }
    // The key must name an existing pool, since the lookup result is dereferenced unchecked.
    static size_t IdleEffects(ObjectPoolManager& p, const char* key) { return p.FindPool(key)->unusedList.size(); }
};

TEST_F(CoursePieces, ACoinPaysOnceHidesAndShowsItsEffectWhereItWas) {
    auto& obj = Piece("Coin", {2, 3});
    obj.AddComponent<engine::CircleCollider2D>().SetTrigger(true);
    auto& coin = obj.AddComponent<Coin>();
    int before = gm->CurrCoin();
    FrogTo({2, 3});
    EXPECT_EQ(gm->CurrCoin(), before + 1);
    EXPECT_EQ(Count("\"ev\":\"coin\""), 1);
    EXPECT_TRUE(coin.IsAqcuired());
    EXPECT_FALSE(obj.ActiveSelf());
    EXPECT_EQ(IdleEffects(*pools, pool_keys::EFFECT_GETCOIN), 0u) << "the pickup effect was taken";
    // The pool holds one object, and it stays under its folder while in use, so child 0 is the
    // effect just taken.
    auto* effect = pools->GetFolder(pool_keys::EFFECT_GETCOIN)->Child(0);
    EXPECT_FLOAT_EQ(effect->transform().Position().x, 2);
    EXPECT_FLOAT_EQ(effect->transform().Position().y, 3);

    obj.SetActive(true);  // even shown again, a taken coin does not pay twice
    FrogAway();
    FrogTo({2, 3});
    EXPECT_EQ(gm->CurrCoin(), before + 1);
}

TEST_F(CoursePieces, ACoinRestoredAsTakenStaysHiddenAndTakingIsOneWay) {
    auto& taken = Piece("Coin", {0, 0}).AddComponent<Coin>();
    auto& untouched = Piece("Coin", {1, 0}).AddComponent<Coin>();
    // Restoring a coin as taken hides it through the setter alone, with no frog contact involved.
    taken.SetIsAqcuired(true);
    untouched.SetIsAqcuired(false);
    EXPECT_FALSE(taken.Object().ActiveSelf());
    EXPECT_TRUE(untouched.Object().ActiveSelf());
    EXPECT_FALSE(untouched.IsAqcuired());
    // Shown by hand so that the repeated write can be told apart from the first: a second hide
    // would switch the object off again.
    taken.Object().SetActive(true);
    taken.SetIsAqcuired(true);
    EXPECT_TRUE(taken.Object().ActiveSelf()) << "writing true again changes nothing";
    taken.SetIsAqcuired(false);
    EXPECT_TRUE(taken.IsAqcuired()) << "false never gives a coin back";
}

TEST_F(CoursePieces, ASpringyBlockTurnedRightThrowsTheFrogRightFromItsCentre) {
    // Turning by -90 degrees takes the block's upward direction (0, 1) to (1, 0), which is the
    // throw expected below.
    auto& obj = Piece("JumpingBlock", {1.5f, 4}, -90);
    obj.AddComponent<engine::BoxCollider2D>().SetTrigger(true);
    auto& block = obj.AddComponent<JumpingBlock>();
    block.jumpingPower = 17;
    int tutorialEvents = 0;
    block.tutorialJumpingBlockEvent.Subscribe([&] { ++tutorialEvents; });
    // The frog arrives moving left and up, so a throw derived from its own motion would not match
    // the expected direction.
    frog->Object().GetComponent<engine::Rigidbody2D>()->SetVelocity({-3, 8});
    // Landing 0.2 off centre on both axes separates the block's position, which the jump must
    // reset to, from the frog's.
    FrogTo({1.7f, 4.2f});

    ASSERT_EQ(frog->jumps.size(), 1u);
    const auto& jump = frog->jumps[0];
    EXPECT_NEAR(jump.dir.x, 1, 1e-5);
    EXPECT_NEAR(jump.dir.y, 0, 1e-5);
    EXPECT_FLOAT_EQ(jump.power, 17);
    EXPECT_TRUE(jump.resetPos);
    EXPECT_FLOAT_EQ(jump.resetPosition.x, 1.5f);
    EXPECT_FLOAT_EQ(jump.resetPosition.y, 4);
    EXPECT_EQ(tutorialEvents, 0) << "no tutorial event outside a tutorial pause";
    EXPECT_EQ(Count("\"ev\":\"boost\""), 1);
    EXPECT_EQ(DailyMissionManager::StoredProgress(), 1) << "a boost counts for the daily BOOST mission";
    EXPECT_EQ(IdleEffects(*pools, pool_keys::JUMP_PARTICLE), 0u);
    EXPECT_EQ(vibrator.buzzes, std::vector<long>{20}) << "vibration is on by default: one short buzz";

    // The same contact inside a tutorial pause must raise the event as well as throw the frog,
    // hence one event and a second jump.
    GameManagerProbe::SetTutorialPause(*gm, true);
    FrogAway();
    FrogTo({1.5f, 4});
    EXPECT_EQ(tutorialEvents, 1);
    EXPECT_EQ(frog->jumps.size(), 2u);
}

TEST_F(CoursePieces, PiecesIgnoreAnythingButTheFrog) {
    auto& obj = Piece("Coin", {3, 3});
    obj.AddComponent<engine::CircleCollider2D>().SetTrigger(true);
    auto& coin = obj.AddComponent<Coin>();
    // The rock overlaps the coin and has a body and collider like the frog, but lacks its tag.
    auto& rock = Piece("Rock", {3, 3.1f});
    rock.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    rock.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    Frames(3);
    EXPECT_FALSE(coin.IsAqcuired());
}

TEST_F(CoursePieces, TheDeathZoneEndsTheRunOnlyBeforeTheGoal) {
    gm->Progress().SetCurrStage(3);
    // Entering READY starts the stage, so that game over has a run to end.
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    Frames(1);
    auto& zone = Piece("Death", {0, -10});
    zone.AddComponent<engine::BoxCollider2D>().SetSize({20, 1});
    zone.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    zone.AddComponent<Death>();

    // The flag is forced on first to show that the same fall is harmless after the goal; clearing
    // it and touching the zone again then ends the run.
    GameManagerProbe::SetStageClear(*gm, true);
    FrogTo({0, -10});
    EXPECT_FALSE(gm->IsGameOver()) << "a frog falling after the goal cannot lose the stage";
    EXPECT_EQ(Count("\"ev\":\"death\""), 0);

    GameManagerProbe::SetStageClear(*gm, false);
    FrogAway();
    FrogTo({0, -10});
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_EQ(Count("\"ev\":\"death\""), 1);
}

TEST_F(CoursePieces, TheGoalLineMovesItsEffectToTheFrogAndClearsTheStage) {
    gm->Progress().SetCurrStage(3);
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    Frames(1);
    auto& line = Piece("GoalLine", {0, 12});
    auto& box = line.AddComponent<engine::BoxCollider2D>();
    box.SetSize({10, 0.4f});
    box.SetTrigger(true);
    auto& effect = engine::GameObject::Create("effect", &line);
    // Its height and depth differ from the line's, so the checks below show that the effect takes
    // just the frog's x and keeps its own y and z.
    effect.transform().SetPosition({0, 12.5f, 1});
    line.AddComponent<GoalLine>().lineEffect.Reset(&effect);
    FrogTo({-2.25f, 12});
    EXPECT_FLOAT_EQ(effect.transform().Position().x, -2.25f);
    EXPECT_FLOAT_EQ(effect.transform().Position().y, 12.5f);
    EXPECT_FLOAT_EQ(effect.transform().Position().z, 1);
    EXPECT_TRUE(gm->State().IsStageClear());
    EXPECT_EQ(Count("\"ev\":\"goal\""), 1);
    // Clearing stage 3 advances the counter at once, so a second clear would show up as stage 5.
    EXPECT_EQ(gm->CurrStage(), 4);
    // Crossing it again during the ending clears nothing more.
    FrogAway();
    FrogTo({1, 12});
    EXPECT_EQ(Count("\"ev\":\"goal\""), 1);
    EXPECT_EQ(gm->CurrStage(), 4);
}

TEST_F(CoursePieces, APooledEffectGoesBackWhenItsParticlesStop) {
    engine::GameObject* effect = pools->Get(pool_keys::EFFECT_BOUNCE);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(IdleEffects(*pools, pool_keys::EFFECT_BOUNCE), 0u);
    // Long enough for the particles to finish; the effect then switches itself off and rejoins the
    // idle list without a call from the test.
    Frames(90);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(IdleEffects(*pools, pool_keys::EFFECT_BOUNCE), 1u);
    // Getting the same pointer back shows that the returned object is reused rather than replaced
    // by a new one.
    EXPECT_EQ(pools->Get(pool_keys::EFFECT_BOUNCE), effect);
}

}  // namespace
}  // namespace moonhop::testing
