/*
 * Checks the prize wheel on two levels: the rule that turns a draw into a slot, and whole runs of
 * the wheel in the game scene. The rule tests take the chances from Tuning, apart from a few fixed
 * draws. The scene tests open the wheel through UIManager, step frames, and watch the wheel
 * object, the playing flag, the balances and the trace. They hold the time scale at zero, so a run
 * can only advance on real time.
 */
#include "progression/roulette/ui_roulette.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "frontend/ui_shell/ui_manager.h"
#include "progression/roulette/ui_roulette_slot.h"
#include "services/device/cross_platform_manager.h"
#include "support/game_scene_fixture.h"

namespace moonhop {
namespace {

TEST(RouletteWinner, EachDrawFallsInTheSlotWhoseRunningSumFirstReachesIt) {
    float sum = 0;
    // The sum grows in float from slot 0 upwards, because the equality on a boundary holds only if
    // ChooseWinner arrives at the very same rounded value. The last slot is left out: it has no
    // upper boundary to probe.
    for (int i = 0; i < UIRoulette::SLOT_COUNT - 1; ++i) {
        sum += Tuning::Current().wheel[static_cast<size_t>(i)].chance;
        EXPECT_EQ(UIRoulette::ChooseWinner(sum), i) << "on the boundary of slot " << i;
        EXPECT_EQ(UIRoulette::ChooseWinner(std::nextafter(sum, 2.0f)), i + 1) << "just past slot " << i;
    }
    EXPECT_EQ(UIRoulette::ChooseWinner(0), 0);
    EXPECT_EQ(UIRoulette::ChooseWinner(0.97f + 0.01f), 5);
    EXPECT_EQ(UIRoulette::ChooseWinner(1), 5) << "a draw of exactly 1";
    EXPECT_EQ(UIRoulette::ChooseWinner(1.5f), 5) << "beyond the summed chances";
}

TEST(RouletteWinner, OverManyDrawsTheWinnersFollowTheChances) {
    engine::Rng rng(7);
    int wins[UIRoulette::SLOT_COUNT] = {};
    constexpr int DRAWS = 200000;
    for (int i = 0; i < DRAWS; ++i) ++wins[UIRoulette::ChooseWinner(rng.NextFloat01Inclusive())];
    for (int i = 0; i < UIRoulette::SLOT_COUNT; ++i) {
        // With 200000 draws the standard deviation of a share is at most about 0.0011, so a
        // tolerance of 0.005 is more than four deviations wide; the fixed seed makes the outcome
        // repeatable.
        EXPECT_NEAR(static_cast<double>(wins[i]) / DRAWS, Tuning::Current().wheel[static_cast<size_t>(i)].chance, 0.005)
            << i;
    }
}

// The real game scene, the wheel opened as a finished coin-offer ad opens it, the game paused.
class RouletteScene : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_TRUE(WaitForPools());
        engine::Time::SetTimeScale(0);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        GameSceneTest::TearDown();
    }
    // Looked up afresh on each call, since the object goes away when the run ends. Null therefore
    // means closed, which the tests use as a loop condition.
    UIRoulette* Wheel() const {
        engine::RectTransform* canvas = UIManager::RouletteCanvas();
        engine::GameObject* object = canvas ? canvas->Object().Find(UIManager::ROULETTE) : nullptr;
        return object && !object->IsDestroyed() ? object->GetComponent<UIRoulette>() : nullptr;
    }
    static bool Spinning() { return CrossPlatformManager::Instance()->isRoulettePlaying; }
    // The inner fmod keeps the sign of its input, so a full turn is added before the second one:
    // -30 becomes 330 and 390 becomes 30.
    static float Normalized(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }
};

TEST_F(RouletteScene, AWholeRunTakesSixAndAHalfRealSecondsAndPaysTheWinnerOnceAsItPulses) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::random::SeedAll(seed);
        int coins = gm->CurrCoin(), jewels = gm->CurrJewel();
        UIManager::ShowRoulette();
        Frames(1);
        UIRoulette* wheel = Wheel();
        ASSERT_NE(wheel, nullptr) << "the wheel opens on its own canvas";
        EXPECT_TRUE(Spinning());
        int winner = wheel->Winner();
        ASSERT_GE(winner, 0);
        // Read now: the slot goes with the wheel at the end of the run.
        const UIRouletteSlot& slot = *wheel->m_Slots[static_cast<size_t>(winner)].Get();
        const bool isJewel = slot.IsJewel();
        const int amount = slot.RewardAmount();

        double started = engine::Time::RealNow();
        double gameStart = engine::Time::Now();
        // The fade, the pause and the turn: nothing is paid when the wheel stops.
        while (Wheel() && !wheel->IsPaid() && engine::Time::RealNow() - started < 10) Frames(1);
        double paidAt = engine::Time::RealNow() - started;
        // That is 4.7 seconds, which leaves 1.8 of the 6.5 for the pulse and the closing.
        EXPECT_NEAR(paidAt, 0.2 + 0.5 + 3.5 + 0.5, 0.05) << "paid as the pulse starts";
        float angle = Normalized(wheel->m_RoulettePlate->transform().LocalRotation());
        // Sectors are 60 degrees wide and shifted by 30: winner 2 must leave the plate between 150
        // and 210.
        EXPECT_GE(angle, 60.0f * static_cast<float>(winner) + 30 - 0.01f) << "stops inside the winner's sector";
        EXPECT_LE(angle, 60.0f * static_cast<float>(winner) + 90 + 0.01f);
        EXPECT_EQ(gm->CurrCoin(), coins + (isJewel ? 0 : amount));
        EXPECT_EQ(gm->CurrJewel(), jewels + (isJewel ? amount : 0));

        wheel->PayWinner();  // a second end of the pulse pays nothing more
        while (Wheel() && engine::Time::RealNow() - started < 10) Frames(1);
        EXPECT_NEAR(engine::Time::RealNow() - started, 6.5, 0.05);
        EXPECT_FALSE(Spinning()) << "the back key is live again";
        EXPECT_EQ(gm->CurrCoin() + gm->CurrJewel(), coins + jewels + amount);
        EXPECT_EQ(engine::Time::Now(), gameStart) << "the game stood still throughout";
    }
    EXPECT_EQ(Count("\"phase\":\"paid\""), 4);
}

TEST_F(RouletteScene, ClosingTheCoinOfferUnderneathLeavesTheWheelPaying) {
    gm->ShowUI(UIState::SKIN);
    gm->ShowUI(UIState::BUYCOINS);
    UIManager::ShowRoulette();
    Frames(90);
    ASSERT_NE(Wheel(), nullptr);
    Snapshot("wheel_mid_spin");
    gm->HideScreenMessage();  // what the offer's close does on its way back to the shop
    EXPECT_FALSE(screens->UICanvas_screenOverlay->ActiveSelf());
    EXPECT_TRUE(Wheel()->Object().ActiveInHierarchy());
    // The frame cap turns a wheel that never closes into a failed expectation instead of a hang.
    for (int i = 0; i < 8 * 60 && Wheel(); ++i) Frames(1);
    EXPECT_EQ(Wheel(), nullptr);
    EXPECT_EQ(Count("\"phase\":\"paid\""), 1);
    EXPECT_FALSE(Spinning());
}

}  // namespace
}  // namespace moonhop
