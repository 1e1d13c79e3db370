/*
 * Runs ToggleObjects together with the animator controller from the project's assets folder and
 * checks where the pair ends up. The fixture builds a root, its art child and a sprite, then hands
 * the component the art object and the animator. Each test calls Activate, advances whole frames
 * and reads the state name, the triggers or the scale of the art. State names are compared as
 * text, so renaming a state in the asset breaks these tests.
 */
#include "game/look/toggle_objects.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace moonhop::testing {
namespace {

class StartingPoint : public ::testing::Test {
protected:
    engine::Engine engine;
    ToggleObjects* toggle = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* art = nullptr;

    void SetUp() override {
        std::string error;
        auto controller =
            engine::AnimatorController::FromFile(MOONHOP_SOURCE_DIR "/assets/anim/starting_point.json", &error);
        ASSERT_TRUE(controller) << error;
        auto& root = engine::GameObject::Create("StartingPoint");
        art = &engine::GameObject::Create("art", &root);
        engine::GameObject::Create("sprite", art);
        animator = &root.AddComponent<engine::Animator>(controller);
        toggle = &root.AddComponent<ToggleObjects>();
        toggle->startingObj.Reset(art);
        toggle->anim.Reset(animator);
    }
    void Seconds(double s) {
        // The cast drops any part of a frame: 0.1 s runs 6 frames, 0.2 s runs 12 and 1 s runs 60.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame(1.0 / 60);
    }
};

TEST_F(StartingPoint, ScaleDownSettlesOnTheStartAndScaleUpLeavesItGrown) {
    // Both start switched off, so the two checks after Activate show that scaling down turns the
    // object on by itself, even with false as the first argument.
    art->SetActive(false);
    toggle->isOn = false;
    toggle->Activate(false, StartingPointAnimation::SCALE_DOWN);
    EXPECT_TRUE(art->ActiveSelf());
    EXPECT_TRUE(toggle->isOn);
    Seconds(0.1);
    EXPECT_EQ(animator->CurrentStateName(), "scaledown");
    Seconds(1);
    EXPECT_EQ(animator->CurrentStateName(), "down");
    EXPECT_FLOAT_EQ(art->transform().LocalScale().x, 1.0f);

    toggle->Activate(true, StartingPointAnimation::SCALE_UP);
    Seconds(0.1);
    EXPECT_EQ(animator->CurrentStateName(), "scaleup");
    Seconds(1);
    EXPECT_EQ(animator->CurrentStateName(), "up");
    EXPECT_GT(art->transform().LocalScale().x, 1.5f);
}

TEST_F(StartingPoint, TheUpToDownTransitionSetsNoTriggerAndIsPlayedFromOutside) {
    toggle->Activate(true, StartingPointAnimation::SCALE_UP);
    Seconds(1);
    ASSERT_EQ(animator->CurrentStateName(), "up");
    toggle->Activate(true, StartingPointAnimation::TRANSITION_FROM_UP_TO_DOWN);
    Seconds(0.2);
    EXPECT_EQ(animator->CurrentStateName(), "up");
    // An unused trigger may stay pending without changing the state, so the flags are checked as
    // well as the state name.
    EXPECT_FALSE(animator->IsTriggerSet(ToggleObjects::TRIGGER_SCALE_DOWN));
    EXPECT_FALSE(animator->IsTriggerSet(ToggleObjects::TRIGGER_SCALE_UP));

    animator->SetTrigger("transitionfromuptodown");  // as the moon does at the end of its dwindle
    Seconds(0.1);
    EXPECT_EQ(animator->CurrentStateName(), "transitionfromuptodown");
    Seconds(1);
    EXPECT_EQ(animator->CurrentStateName(), "down");
    EXPECT_FLOAT_EQ(art->transform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace moonhop::testing
