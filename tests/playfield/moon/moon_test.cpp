// The moon on the real game scene, headless: the stage ending from the goal to the next
// stage, step by step, driven by the moon's own animation clips and a tap on continue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/net/reachability.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "playfield/frog/frog.h"
#include "playfield/moon/moon.h"
#include "playfield/pieces/coin.h"
#include "services/tuning/tuning.h"
#include "support/game_manager_probe.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

class MoonScene : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_TRUE(WaitForPools());
        moon = dynamic_cast<Moon*>(gm->moon);
        frog = dynamic_cast<Frog*>(gm->frog);
        ASSERT_NE(moon, nullptr);
        ASSERT_NE(frog, nullptr);
        moon->playBonusRewardEffect = [this](bool isJewel, int count) {
            ++bonusEffects;
            EXPECT_TRUE(isJewel);
            EXPECT_EQ(count, Tuning::Current().stageClearJewels);
        };
        gm->Progress().SetCurrStage(2);  // past the first-jump tutorial
        gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
        Frames(2);
    }
    void TearDown() override {
        engine::Reachability::Set(true);
        GameSceneTest::TearDown();
    }

    /// Launches the frog and lets it cross the goal at once.
    void ReachGoal() {
        Launch();
        ASSERT_EQ(gm->_playerState, PlayerState::PLAYING);
        gm->SetState(PlayerState::STAGECLEAR);
    }
    /// Runs frames until `text` shows in the trace; false if it never does.
    bool RunUntil(const std::string& text, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (trace.find(text) != std::string::npos) return true;
            Frames(1);
        }
        return trace.find(text) != std::string::npos;
    }
    /// The moon's steps in the order they happened.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        const std::string key = R"("ev":"moon",)";
        for (size_t at = trace.find(key); at != std::string::npos; at = trace.find(key, at + 1)) {
            size_t open = trace.find(':', at + key.size()) + 2;
            steps.push_back(trace.substr(open, trace.find('"', open) - open));
        }
        return steps;
    }

    Moon* moon = nullptr;
    Frog* frog = nullptr;
    int bonusEffects = 0;
};

TEST_F(MoonScene, TheEndingRunsInOrderFromTheGoalToTheNextStage) {
    ReachGoal();
    ASSERT_TRUE(RunUntil(R"("step":"CompleteEndingScene")"));
    EXPECT_FALSE(frog->Object().ActiveSelf()) << "the moon swallowed the frog";
    EXPECT_EQ(bonusEffects, 1);
    // The texts fade in over a second; continue works only after that.
    EXPECT_FALSE(moon->continueButton->Interactable());
    Frames(70);
    ASSERT_TRUE(moon->continueButton->Interactable());
    EXPECT_EQ(moon->clearedStageText->Text().substr(moon->clearedStageText->Text().size() - 1), "2");
    Tap(moon->continueButton->Object());
    ASSERT_TRUE(RunUntil(R"("step":"CallGC")"));
    const std::vector<std::string> expected = {"grow",
                                               "SetParentOfMoon",
                                               "ReadyForEndingScene",
                                               "FrogEntered",
                                               "frogfall",
                                               "CompleteEndingScene",
                                               "StartInterstitialAd",
                                               "dwindle",
                                               "SetParentOfMoon",
                                               "RingLight",
                                               "PlayStartingPointAnimation",
                                               "PlayDropSound",
                                               "ResetPlayerState",
                                               "SetReady",
                                               "ShowStartingUI",
                                               "CallGC"};
    std::vector<std::string> steps = Steps();
    // Drop what came before the goal (the egg's states).
    while (!steps.empty() && steps.front() != "grow") steps.erase(steps.begin());
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(gm->_playerState, PlayerState::READY);
    EXPECT_EQ(gm->CurrStage(), 3);
    EXPECT_TRUE(gm->State().IsReady());
    EXPECT_TRUE(moon->additionalUI->ActiveSelf()) << "the stage banner shows until the launch";
}

/// Later layers draw over earlier ones; within a layer, higher orders draw over lower ones.
bool DrawsOver(const engine::Renderable& a, const engine::Renderable& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    return a.sortingOrder > b.sortingOrder;
}

TEST_F(MoonScene, AtTheStageEndsTheLayersAreInOrder) {
    // At a stage's start the moon stands in the course: its coins pass behind it, the frog in front.
    auto* body = moon->Object().Find("body")->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    auto* coin = gm->playObj->GetComponentInChildren<Coin>();
    ASSERT_NE(coin, nullptr);
    auto* coinArt = coin->Object().GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(coinArt, nullptr);
    EXPECT_TRUE(DrawsOver(*body, *coinArt));
    auto* frogArt = frog->Object().GetComponentInChildren<engine::Skeleton>(true);
    ASSERT_NE(frogArt, nullptr);
    std::vector<engine::SpriteRenderer*> slots;
    frogArt->Object().GetComponentsInChildren(slots, true);
    ASSERT_FALSE(slots.empty());
    for (const auto* slot : slots) EXPECT_TRUE(DrawsOver(*slot, *body)) << slot->Object().Name();
    // The lobby's way to the options and skins waits for the clear texts: not during the flight.
    ReachGoal();
    engine::GameObject& options = Control(UIState::STAGECLEAR, "OptionsButton");
    engine::GameObject& skins = Control(UIState::STAGECLEAR, "SkinsButton");
    ASSERT_TRUE(RunUntil(R"("step":"ReadyForEndingScene")"));
    EXPECT_TRUE(Root(UIState::STAGECLEAR).ActiveSelf());
    EXPECT_FALSE(options.ActiveInHierarchy());
    EXPECT_FALSE(skins.ActiveInHierarchy());
    ASSERT_TRUE(RunUntil(R"("step":"CompleteEndingScene")"));
    Frames(2);
    EXPECT_TRUE(options.ActiveInHierarchy());
    EXPECT_TRUE(skins.ActiveInHierarchy());
}

TEST_F(MoonScene, AFrogTouchingTheMoonTwiceIsSwallowedOnce) {
    engine::Contact touch;
    touch.otherObject = &frog->Object();
    moon->OnTriggerEnter(touch);  // a climbing frog passing through the moon is not swallowed
    EXPECT_FALSE(moon->IsFrogCollided());
    GameManagerProbe::SetPlayerState(*gm, PlayerState::STAGECLEAR);
    moon->OnTriggerEnter(touch);
    moon->OnTriggerEnter(touch);
    EXPECT_EQ(bonusEffects, 1);
    EXPECT_EQ(Count(R"("step":"FrogEntered")"), 1);
    // Anything but the frog is ignored.
    moon->ResetPlayerState();
    engine::Contact other;
    other.otherObject = &moon->Object();
    moon->OnTriggerEnter(other);
    EXPECT_FALSE(moon->IsFrogCollided());
}

TEST_F(MoonScene, ContinueWithoutNetworkDwindlesAtOnce) {
    engine::Reachability::Set(false);
    trace.clear();
    moon->StartInterstitialAd();
    EXPECT_NE(trace.find(R"("anim":"dwindle")"), std::string::npos);
    EXPECT_EQ(trace.find(R"("request":"show_interstitial")"), std::string::npos);
}

TEST_F(MoonScene, AReviewIsAskedOnceBetweenTwoDropsOnEveryFifthStage) {
    engine::Reachability::Set(true);
    auto reviews = [this] { return Count(R"("ev":"review")"); };
    gm->Progress().SetCurrStage(15);
    moon->SetReady();
    moon->SetReady();
    EXPECT_EQ(reviews(), 1);
    moon->PlayDropSound();
    moon->SetReady();
    EXPECT_EQ(reviews(), 2);
    gm->Progress().SetCurrStage(16);
    moon->PlayDropSound();
    moon->SetReady();
    EXPECT_EQ(reviews(), 2);
}

TEST_F(MoonScene, StartingHintsShowOnTutorialStagesOnlyAndHideAtTheLaunch) {
    struct Case {
        int stage;
        bool hint;
        bool reported;  // the tutorial event counts on stage 1 only
    };
    for (Case c : {Case{1, true, true}, Case{10, true, false}, Case{11, false, false}}) {
        gm->Progress().SetCurrStage(c.stage);
        trace.clear();
        moon->tutorial->SetActive(false);
        moon->additionalUI->SetActive(false);
        moon->ShowStartingUI();
        EXPECT_EQ(moon->tutorial->ActiveSelf(), c.hint) << c.stage;
        EXPECT_EQ(trace.find(R"("event":"tutorial_1_in_stage_1")") != std::string::npos, c.reported) << c.stage;
        EXPECT_TRUE(moon->additionalUI->ActiveSelf()) << c.stage;
    }
    gm->SetState(PlayerState::PLAYING);
    Frames(2);
    EXPECT_FALSE(moon->additionalUI->ActiveSelf());
}

TEST_F(MoonScene, TheRingLightHoldsStillWhileTheStageIsNotReady) {
    // Held not ready frame by frame: the egg's own clip makes the stage ready every loop.
    auto notReady = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            GameManagerProbe::SetReady(*gm, false);
            Frames(1);
        }
    };
    moon->RingLight();
    notReady(10);
    engine::GameObject& ring = *moon->ringLight.Get();
    engine::Vec3 held = ring.transform().LocalScale();
    notReady(10);
    EXPECT_EQ(ring.transform().LocalScale(), held);
    gm->State().SetReady();
    Frames(10);
    EXPECT_GT(ring.transform().LocalScale().x, held.x);
}

}  // namespace
}  // namespace moonhop::testing
