/*
 * Plays Animator components frame by frame inside a real Engine and checks the state they reach,
 * the events they fire and the pose they leave on objects. Controllers come from JSON assets in
 * the source tree or from JSON text in the test. The usual path is to create an object, add an
 * Animator, set a trigger or call Play, run the clock, then compare the recorded operation names.
 * The fixture holds what those tests share: the engine and the list the event handlers append to.
 * The tests after the fixture check how bad controllers are reported and that the shipped ones
 * load.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/sprite_lookup.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "support/log_capture.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Engine;
using engine::GameObject;

constexpr double STEP = 0.125;  // exact in binary, so event times land where expected

// A failed load is recorded as a test failure with the loader's message, and the null pointer is
// still returned. EXPECT is used because the ASSERT macros need a function that returns void.
std::shared_ptr<const AnimatorController> LoadExample(const char* name) {
    std::string error;
    auto c = AnimatorController::FromFile(std::filesystem::path(MOONHOP_SOURCE_DIR) / "assets/anim" / name, &error);
    EXPECT_TRUE(c) << error;
    return c;
}

using moonhop::testing::LogCapture;

class AnimatorTest : public ::testing::Test {
protected:
    // Turns seconds into a whole number of frames, rounding to the nearest: 0.375 / 0.125 + 0.5 =
    // 3.5 gives 3 frames. A time that is no multiple of STEP is not run exactly: 0.3 gives 2
    // frames, or 0.25 s.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / STEP + 0.5); i < n; ++i) engine.Frame(STEP);
    }
    // A moon-like object: the ending controller, a "ring" child and every operation recorded.
    Animator& MakeMoon() {
        auto& moon = GameObject::Create("moon");
        GameObject::Create("ring", &moon);
        auto& anim = moon.AddComponent<Animator>(LoadExample("example_ending.json"));
        // These names must match the event names in the controller's clips, since the tests
        // compare them as strings. Capturing `op` by value is enough: it points at a string
        // literal, which lives as long as the program.
        for (const char* op : {"ReadyForEndingScene", "CompleteEndingScene", "SetParentOfMoon", "RingLight",
                               "PlayStartingPointAnimation", "PlayDropSound", "ResetPlayerState", "SetReady",
                               "ShowStartingUI", "CallGC"}) {
            anim.RegisterEvent(op, [this, op] { calls.push_back(op); });
        }
        return anim;
    }
    // googletest builds a new fixture object for each test, so a test starts with its own engine
    // and an empty call list.
    Engine engine;
    std::vector<std::string> calls;
};

TEST_F(AnimatorTest, ATriggerReachesItsStateWhoseEventsFireOnceAndWhoseTimeGoesPastOne) {
    Animator& moon = MakeMoon();
    EXPECT_EQ(moon.CurrentStateName(), "lobby_idle");
    Run(0.5);
    EXPECT_GT(moon.NormalizedTime(), 0);

    // The frame that takes the transition also advances the new clip. One frame here and two below
    // make 0.375 s, and the fourth reaches the event at 0.5 s exactly, so an event on the end of a
    // step belongs to that step.
    moon.SetTrigger("grow");
    Run(STEP);
    EXPECT_EQ(moon.CurrentStateName(), "grow");
    EXPECT_FALSE(moon.IsTriggerSet("grow")) << "the transition uses the trigger up";
    EXPECT_FALSE(moon.Object().Find("ring")->ActiveSelf());
    Run(0.25);
    EXPECT_TRUE(calls.empty()) << "0.375 s in: the event at 0.5 is still ahead";
    Run(0.125);
    EXPECT_EQ(calls, std::vector<std::string>{"ReadyForEndingScene"});
    // Now 2.5 s into grow. The state has no way out without a trigger, so its time keeps counting
    // past 1 while the last pose, scale 2, stays on the object.
    Run(2);
    EXPECT_EQ(calls.size(), 1u) << "a finished clip does not fire again";
    EXPECT_EQ(moon.CurrentStateName(), "grow");
    EXPECT_GT(moon.NormalizedTime(), 1);
    EXPECT_FLOAT_EQ(moon.transform().LocalScale().x, 2);
}

// Walks the whole chain: two triggers lead through grow and frogfall, stageclear is entered with
// no trigger when frogfall ends, and dwindle runs on into egg_idle the same way. Comparing the
// complete list proves the order and also that no operation fires twice.
TEST_F(AnimatorTest, TheEndingRunsItsOperationsInTheOrderTheClipsPlaceThem) {
    Animator& moon = MakeMoon();
    moon.SetTrigger("grow");
    Run(1.5);
    moon.SetTrigger("frogfall");
    Run(1);
    EXPECT_EQ(moon.CurrentStateName(), "stageclear") << "left frogfall at its end";
    moon.SetTrigger("dwindle");
    Run(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"ReadyForEndingScene", "CompleteEndingScene", "SetParentOfMoon",
                                               "RingLight", "PlayStartingPointAnimation", "PlayDropSound",
                                               "ResetPlayerState", "SetReady", "ShowStartingUI", "CallGC"}));
    EXPECT_EQ(moon.CurrentStateName(), "egg_idle");
    // The grow state hid the ring, as the first test shows, so finding it active proves that a
    // later clip switched it back on.
    EXPECT_TRUE(moon.Object().Find("ring")->ActiveSelf());
}

TEST_F(AnimatorTest, AnAnyStateTransitionCanRefuseToRestartItsOwnState) {
    Animator& moon = MakeMoon();
    moon.SetTrigger("grow");
    // At 0.75 s the event at 0.5 has already fired. A restart would bring the clip back to 0.5 s
    // by the end of the next run and add a second entry to `calls`; going on instead puts it at
    // 1.25 s.
    Run(0.75);
    moon.SetTrigger("grow");  // grow again while growing: ignored, the clip goes on
    Run(0.5);
    EXPECT_EQ(calls, std::vector<std::string>{"ReadyForEndingScene"});
    EXPECT_GT(moon.NormalizedTime(), 1);
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassAndAFloatParameterScalesTheSpeed) {
    auto controller = LoadExample("example_coin.json");
    // Both coins share one controller object, so the test also shows that a parameter belongs to
    // the animator: setting "speed" on one leaves the other at its normal rate. The counter map is
    // captured by reference and must be declared before the coins are made.
    auto make = [&](const char* name, std::map<std::string, int>& count) -> Animator& {
        auto& coin = GameObject::Create(name);
        GameObject::Create("face", &coin).AddComponent<engine::SpriteRenderer>();
        auto& anim = coin.AddComponent<Animator>(controller);
        anim.RegisterEvent("Shine", [&count, name] { ++count[name]; });
        return anim;
    };
    std::map<std::string, int> shines;
    Animator& slow = make("slow", shines);
    Animator& fast = make("fast", shines);
    fast.SetFloat("speed", 2);
    // The clip lasts 1 s with its event at the half. The slow coin passes 0.5, 1.5 and 2.5, which
    // makes 3; the fast one gets to 6.5 and so passes 0.5 to 6.5, which makes 7.
    Run(3.25);
    EXPECT_EQ(shines["slow"], 3);
    EXPECT_EQ(shines["fast"], 7) << "twice as fast: the seventh pass reaches its event at 6.5";
    EXPECT_FLOAT_EQ(slow.NormalizedTime(), 3.25f);
    EXPECT_FLOAT_EQ(fast.NormalizedTime(), 6.5f);

    // One huge step crossing many loops still fires once per loop.
    slow.Advance(10);
    EXPECT_EQ(shines["slow"], 13);
    fast.SetSpeed(0);
    Run(1);
    EXPECT_EQ(shines["fast"], 7) << "speed 0 holds the animator";
}

TEST_F(AnimatorTest, TracksDriveChildrenTheirAlphaAndTheirSprite) {
    auto front = std::make_shared<engine::Sprite>();
    front->name = "coin_front";
    auto back = std::make_shared<engine::Sprite>();
    back->name = "coin_back";
    // The sprite lookup is shared by the whole program and this lambda refers to local variables,
    // so the earlier one is kept here and put back at the end of the test.
    auto previous = engine::SetSpriteLookup([&](std::string_view n) -> std::shared_ptr<engine::Sprite> {
        return n == "coin_front" ? front : n == "coin_back" ? back : nullptr;
    });
    LogCapture log;
    auto& coin = GameObject::Create("coin");
    // The tracks name a child that is created on the next line. The animator has to find it later,
    // and the empty log below shows that adding it early draws no complaint.
    coin.AddComponent<Animator>(LoadExample("example_coin.json"));  // before its child exists
    auto& face = GameObject::Create("face", &coin);
    auto& renderer = face.AddComponent<engine::SpriteRenderer>();
    Run(0.25);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_FLOAT_EQ(face.transform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(face.transform().LocalScale().y, 1);
    EXPECT_FLOAT_EQ(renderer.color.a, 0.75f);
    EXPECT_EQ(renderer.sprite, front);
    Run(0.5);
    EXPECT_EQ(renderer.sprite, back) << "a sprite key holds until the next one";
    EXPECT_FLOAT_EQ(renderer.color.a, 0.75f);
    engine::SetSpriteLookup(previous);
}

// A culled animator out of the camera's sight keeps its clock but poses nothing; in sight it
// takes exactly the pose of one that was posed all along.
TEST_F(AnimatorTest, OutOfSightACulledAnimatorPosesNothingAndComesIntoSightInStep) {
    // A half height of 5 puts the top of the view at y = 5, and the margin of 1 passed to
    // CullOutOfSight extends that to 6. The coins start at 40, far outside, and later move to 5.5,
    // between the two.
    GameObject::Create("Main Camera").AddComponent<engine::Camera>().orthographicSize = 5;
    // The horizontal scale falls from 1 to 0.25 over the first half second and then rises again. A
    // quarter second in it is halfway down: (1 + 0.25) / 2 = 0.625.
    auto spin = AnimatorController::FromText(
        R"({"clips": [{"name": "spin", "length": 1, "loop": true, "tracks": [{"path": "art", "property": "scale",
            "keys": [{"t": 0, "value": [1, 1]}, {"t": 0.5, "value": [0.25, 1]}, {"t": 1, "value": [1, 1]}]}]}],
            "states": [{"name": "spin", "clip": "spin"}], "defaultState": "spin"})",
        "spin.json");
    // The two coins differ only in culling, so the one without it serves as the reference pose.
    auto coin = [&](bool culled) -> std::pair<GameObject*, GameObject*> {
        auto& root = GameObject::Create("coin");
        root.transform().SetPosition({0, 40, 0});
        auto& art = GameObject::Create("art", &root);
        auto& animator = root.AddComponent<Animator>(spin);
        if (culled) animator.CullOutOfSight(1);
        return {&root, &art};
    };
    auto [culledRoot, culledArt] = coin(true);
    auto [posedRoot, posedArt] = coin(false);
    Run(0.25);
    EXPECT_FLOAT_EQ(posedArt->transform().LocalScale().x, 0.625f);
    EXPECT_FLOAT_EQ(culledArt->transform().LocalScale().x, 1) << "out of sight: not posed";
    culledRoot->transform().SetPosition({0, 5.5f, 0});  // just past the view's top, within the margin
    posedRoot->transform().SetPosition({0, 5.5f, 0});
    // Both clocks now stand at 0.5 s, where the key says 0.25. Had the culled clock stopped while
    // out of sight, it would be at 0.25 s and show 0.625.
    Run(0.25);
    EXPECT_FLOAT_EQ(culledArt->transform().LocalScale().x, posedArt->transform().LocalScale().x);
    EXPECT_FLOAT_EQ(culledArt->transform().LocalScale().x, 0.25f) << "its clock ran on while unseen";
}

TEST_F(AnimatorTest, ShownAgainItStartsOverFromTheDefaultState) {
    Animator& moon = MakeMoon();
    moon.SetTrigger("grow");
    Run(0.25);
    moon.Object().SetActive(false);
    // Grow was 0.25 s in, so a further second of play would pass its event at 0.5 and show up in
    // `calls`.
    Run(1);
    EXPECT_TRUE(calls.empty()) << "an inactive animator does not play";
    moon.Object().SetActive(true);
    // No frame runs between activation and these checks: SetActive(true) itself has to put the
    // animator back in the default state.
    EXPECT_EQ(moon.CurrentStateName(), "lobby_idle");
    EXPECT_LT(moon.NormalizedTime(), 0.01f);
}

TEST_F(AnimatorTest, AnOperationOfADestroyedComponentIsSkipped) {
    struct Listener : engine::Component {};
    auto& moon = GameObject::Create("moon");
    auto& anim = moon.AddComponent<Animator>(LoadExample("example_ending.json"));
    auto& listenerObject = GameObject::Create("listener");
    auto& listener = listenerObject.AddComponent<Listener>();
    int called = 0;
    anim.RegisterEvent(
        "ReadyForEndingScene", [&called] { ++called; }, &listener);
    engine::Destroy(&listenerObject);
    anim.SetTrigger("grow");
    Run(1);
    EXPECT_EQ(called, 0);
}

TEST_F(AnimatorTest, PlayJumpsStraightToAStateAndUnknownNamesAreReportedOnce) {
    // Capturing starts before the controller loads, so the count of two below also shows that
    // loading it logged nothing.
    LogCapture log;
    Animator& moon = MakeMoon();
    // Starts partway into the clip. SetParentOfMoon, the first operation of dwindle, lies before
    // that point and is skipped, not fired late.
    moon.Play("dwindle", 0.5f);
    Run(0.375);
    EXPECT_EQ(calls, (std::vector<std::string>{"RingLight", "PlayStartingPointAnimation", "PlayDropSound",
                                               "ResetPlayerState"}));
    // Three bad calls give two lines, because the repeated "explode" is reported once. The count
    // is an ASSERT since the lines after it index into the list.
    moon.SetTrigger("explode");
    moon.SetTrigger("explode");
    moon.Play("nowhere");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("example_ending.json"), std::string::npos);
    EXPECT_NE(log.lines[0].find("\"explode\""), std::string::npos);
    EXPECT_NE(log.lines[1].find("\"nowhere\""), std::string::npos);
}

TEST_F(AnimatorTest, AnOperationThatReplacesTheControllerStopsTheRestOfTheOldClip) {
    Animator& moon = MakeMoon();
    // This handler joins the recorder from MakeMoon and does not replace it, which is why
    // RingLight still appears in `calls`. It swaps the controller while the animator is in the
    // middle of the old clip's events, and the test holds no reference that would keep the old
    // controller alive.
    moon.RegisterEvent("RingLight", [&moon] {
        moon.SetController(AnimatorController::FromText(R"({"states": [{"name": "other"}]})", "other.json"));
    });
    moon.Play("dwindle");
    Run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"SetParentOfMoon", "RingLight"}));
    EXPECT_EQ(moon.CurrentStateName(), "other");
}

// A controller text and a fragment its error message must contain. Matching a fragment leaves the
// rest of the wording free to change.
struct BadController {
    const char* json;
    const char* problem;
};

TEST(AnimatorController, ABadControllerIsReportedByFileAndEntryAndItsAnimatorDoesNothing) {
    // Entries in the messages are counted from zero: keys at 1 and then 0.5 are reported as "key
    // 1", the second one. Keep to one mistake per case, or another error may be reported first.
    const BadController cases[] = {
        {"{", "not valid JSON"},
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "a", "clip": "missing"}]})", "state 0 (\"a\"): unknown clip \"missing\""},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})", "used twice"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
         "transition 0: unknown state \"b\""},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "any", "to": "a", "exitTime": 1}]})",
         "transition 0: a transition from any state needs a \"trigger\""},
        {R"({"parameters": [{"name": "s", "type": "float"}], "states": [{"name": "a"}],
             "transitions": [{"from": "a", "to": "a", "trigger": "s"}]})",
         "\"trigger\" must name a trigger parameter"},
        {R"({"clips": [{"name": "c", "tracks": [{"property": "size", "keys": [{"t": 0, "value": 1}]}]}],
             "states": [{"name": "a", "clip": "c"}]})",
         "clip \"c\" track 0: unknown property \"size\""},
        {R"({"clips": [{"name": "c", "tracks": [{"property": "position", "keys": [{"t": 1, "value": [0, 0]},
             {"t": 0.5, "value": [1, 1]}]}]}], "states": [{"name": "a", "clip": "c"}]})",
         "clip \"c\" track 0 key 1: keys must be in time order"},
        {R"({"clips": [{"name": "c", "tracks": [{"property": "color", "keys": [{"value": "red"}]}]}],
             "states": [{"name": "a", "clip": "c"}]})",
         "colour must be"},
        {R"({"clips": [{"name": "c", "tracks": [{"property": "scale", "keys": [{"value": 1, "ease": "wobbly"}]}]}],
             "states": [{"name": "a", "clip": "c"}]})",
         "unknown ease \"wobbly\""},
        {R"({"clips": [{"name": "c", "length": 0.5, "events": [{"t": 1, "name": "E"}]}],
             "states": [{"name": "a", "clip": "c"}]})",
         "shorter than its last key or event"},
        {R"({"states": [{"name": 3}]})", "state 0: \"name\" must be a name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps the count at one line per bad text. The error goes
        // both to the log and to the `error` string.
        LogCapture log;
        std::string error;
        EXPECT_FALSE(AnimatorController::FromText(c.json, "broken.json", &error));
        EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_EQ(log.lines.size(), 1u);
    }

    Engine engine;
    LogCapture log;
    auto& o = GameObject::Create("o");
    // With no controller loaded, setting a trigger and running a frame must do nothing and log
    // nothing, so the failed load stays the single message.
    auto& anim = o.AddComponent<Animator>();
    EXPECT_FALSE(anim.LoadController(nlohmann::json::parse(R"({"states": 5})"), "odd.json"));
    anim.SetTrigger("x");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(anim.CurrentStateName(), "");
    EXPECT_EQ(anim.NormalizedTime(), 0);
    EXPECT_EQ(log.lines.size(), 1u) << "one message, at load";
}

TEST(AnimatorController, EveryShippedControllerLoads) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(MOONHOP_SOURCE_DIR) / "assets/anim")) {
        // New JSON files in the folder are covered without touching this test, except those with
        // "skeleton" in their name. EXPECT lets the loop go on, so one run lists all the files
        // that fail.
        if (entry.path().extension() != ".json" ||
            entry.path().filename().string().find("skeleton") != std::string::npos) {
            continue;
        }
        std::string error;
        EXPECT_TRUE(AnimatorController::FromFile(entry.path(), &error)) << error;
    }
}

}  // namespace
