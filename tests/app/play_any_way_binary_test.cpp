// Every way in besides a finger, on the real binary by scripted input: a stage cleared with
// the keyboard alone, with a game controller alone and with one switch; the menus walked by
// keys and by the controller (a shop purchase, an option, back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/key_value_store.h"
#include "support/returning_player.h"

namespace moonhop::testing {
namespace {

/// One scripted-input line: `what` is the line's own fields, e.g. {"key":"space","phase":"down"}.
std::string Line(int frame, nlohmann::json what) {
    what["frame"] = frame;
    return what.dump() + "\n";
}

nlohmann::json Key(const char* name, const char* phase = nullptr) {
    nlohmann::json j{{"key", name}};
    if (phase) j["phase"] = phase;
    return j;
}

nlohmann::json Pad(const char* name, const char* phase = nullptr) {
    nlohmann::json j{{"pad", name}};
    if (phase) j["phase"] = phase;
    return j;
}

nlohmann::json Axis(const char* name, float value) { return {{"axis", name}, {"value", value}}; }

/// The lines of the trace with this event, parsed.
std::vector<nlohmann::json> Events(const std::string& trace, const std::string& ev) {
    std::vector<nlohmann::json> found;
    size_t start = 0;
    while (start < trace.size()) {
        size_t end = trace.find('\n', start);
        if (end == std::string::npos) end = trace.size();
        auto j = nlohmann::json::parse(trace.substr(start, end - start), nullptr, false);
        if (j.is_object() && j.value("ev", "") == ev) found.push_back(j);
        start = end + 1;
    }
    return found;
}

bool Has(const std::string& trace, const std::string& text) { return trace.find(text) != std::string::npos; }

// How one input device plays stage 1, frame by frame: Play pressed by the menu focus, the first
// launch from the start, the first-jump tutorial's press (which changes its lines) and its aimed
// jump, then five full jumps straight up, each aimed while held and let go.
struct StageOneScript {
    nlohmann::json focus, press;     // the menu focus' move and press
    nlohmann::json charge, release;  // hold to slow time, let go to jump
    nlohmann::json aimUp, aimDone;   // pull the aim straight up, and stop pulling
    std::string Build() const {
        std::string s = Line(140, focus) + Line(150, press);
        s += Line(200, charge) + Line(210, release);
        s += Line(430, press);
        s += Line(530, charge) + Line(532, aimUp) + Line(552, aimDone) + Line(560, release);
        for (int f = 700; f < 1450; f += 150) {
            s += Line(f, charge) + Line(f + 1, aimUp) + Line(f + 15, aimDone) + Line(f + 16, release);
        }
        return s;
    }
};

void ExpectStageOneCleared(ReturningPlayer& player, const std::string& trace) {
    EXPECT_TRUE(Has(trace, R"("ev":"focus","press":"PlayButton")")) << "Play pressed through the menu focus";
    EXPECT_FALSE(Has(trace, R"("ev":"touch")")) << "no finger at all";
    EXPECT_TRUE(Has(trace, R"("ev":"tutorial","page":"FirstJump","step":3)")) << "the tutorial took the aimed jump";
    const auto jumps = Events(trace, "jump");
    ASSERT_GE(jumps.size(), 3u) << trace;
    EXPECT_FLOAT_EQ(jumps[0]["power"].get<float>(), 16.2f) << "the first launch at the keys' starting aim";
    EXPECT_FLOAT_EQ(jumps[1]["power"].get<float>(), 22.5f) << "pulled up to full power, and no further";
    ASSERT_EQ(Events(trace, "goal").size(), 1u) << trace;
    EXPECT_EQ(player.SavedProgress()["currStage"], 2);
}

TEST(PlayAnyWayBinary, TheKeyboardAloneClearsStageOneAndShowsTheKeysOnce) {
    ReturningPlayer player;
    const StageOneScript keys{Key("tab"),         Key("enter"),      Key("space", "down"),
                              Key("space", "up"), Key("up", "down"), Key("up", "up")};
    std::string trace = player.Run("--offline --frames 1500 --input " + player.Script(keys.Build()));
    ExpectStageOneCleared(player, trace);
    EXPECT_EQ(Events(trace, "hint").size(), 1u) << "the keys hint, at the first key";

    std::string again =
        player.Run("--offline --frames 200 --input " + player.Script(Line(100, Key("tab")), "2.jsonl"), "again.jsonl");
    EXPECT_TRUE(Events(again, "hint").empty()) << "shown once, not at every launch";
}

TEST(PlayAnyWayBinary, AControllerAloneClearsStageOneWithTriggersAStickAndA) {
    ReturningPlayer player;
    // The first launch by the right trigger, the rest by the left; the tutorial by A.
    std::string script = Line(140, Pad("dpdown")) + Line(150, Pad("a"));
    script += Line(200, Axis("righttrigger", 1)) + Line(210, Axis("righttrigger", 0));
    script += Line(430, Pad("a"));
    script += Line(530, Pad("a", "down")) + Line(532, Axis("lefty", -1)) + Line(552, Axis("lefty", 0)) +
              Line(560, Pad("a", "up"));
    for (int f = 700; f < 1450; f += 150) {
        script += Line(f, Axis("lefttrigger", 1)) + Line(f + 1, Axis("lefty", -1)) + Line(f + 15, Axis("lefty", 0)) +
                  Line(f + 16, Axis("lefttrigger", 0));
    }
    std::string trace = player.Run("--offline --frames 1500 --input " + player.Script(script));
    ExpectStageOneCleared(player, trace);
    EXPECT_TRUE(Events(trace, "hint").empty()) << "the keys hint is for the keyboard";
}

TEST(PlayAnyWayBinary, StartPausesAndResumesButNotWhileTheTutorialHoldsTheGame) {
    ReturningPlayer player;
    std::string script = Line(140, Pad("dpdown")) + Line(150, Pad("a"));
    script += Line(200, Pad("a", "down")) + Line(210, Pad("a", "up"));
    script += Line(300, Pad("start"));  // the tutorial's page is waiting: nothing
    script += Line(430, Pad("a"));
    script += Line(530, Pad("a", "down")) + Line(560, Pad("a", "up"));
    script += Line(600, Pad("start")) + Line(660, Pad("start"));
    std::string trace = player.Run("--offline --frames 700 --input " + player.Script(script));
    std::vector<std::string> states;
    int pausedAt = 0;
    for (const auto& state : Events(trace, "state")) {
        states.push_back(state["value"]);
        if (state["value"] == "PAUSING") pausedAt = state["frame"];
    }
    EXPECT_EQ(states, (std::vector<std::string>{"DEFAULT", "READY", "PLAYING", "PAUSING", "PLAYING"})) << trace;
    EXPECT_EQ(pausedAt, 600) << "the first Start in play, not the one during the tutorial";
}

TEST(PlayAnyWayBinary, OneSwitchClearsStageOneAndASecondPressDuringTheSweepChangesNothing) {
    ReturningPlayer player;
    {
        engine::KeyValueStore settings(player.data / "settings.json");
        settings.SetInt("UserOneSwitchToggle", 1);
        settings.Flush();
    }
    // Any input is the switch: a key for the launch, a tap to turn the tutorial's lines, a pad
    // button held through the tutorial's sweep with Space pressed and let go meanwhile.
    std::string script = Line(150, {{"tap", "PlayButton"}});
    script += Line(200, Key("x", "down")) + Line(260, Key("x", "up"));
    script += Line(430, {{"finger", 0}, {"phase", "began"}, {"x", 300}, {"y", 900}}) +
              Line(431, {{"finger", 0}, {"phase", "ended"}, {"x", 300}, {"y", 900}});
    script += Line(530, Pad("y", "down")) + Line(540, Key("space", "down")) + Line(545, Key("space", "up")) +
              Line(650, Pad("y", "up"));
    // Held for half a swing (two seconds), the sweep is back to straight up.
    for (int f = 700; f < 1600; f += 150) script += Line(f, Key("x", "down")) + Line(f + 120, Key("x", "up"));
    std::string trace = player.Run("--offline --frames 1700 --input " + player.Script(script));

    const auto jumps = Events(trace, "jump");
    ASSERT_GE(jumps.size(), 3u) << trace;
    EXPECT_GT(jumps[0]["dir"][0].get<float>(), 0.5f) << "let go a second into the sweep: leaning right";
    EXPECT_EQ(jumps[1]["frame"], 650) << "Space pressed and let go during the sweep did not jump";
    for (const auto& jump : jumps) {
        EXPECT_FLOAT_EQ(jump["power"].get<float>(), 22.5f);
        EXPECT_GE(jump["dir"][1].get<float>(), 0.5f) << "the sweep never aims below its reach";
    }
    EXPECT_TRUE(Has(trace, R"("ev":"tutorial","page":"FirstJump","step":3)"));
    ASSERT_EQ(Events(trace, "goal").size(), 1u) << trace;
    EXPECT_EQ(player.SavedProgress()["currStage"], 2);
}

TEST(PlayAnyWayBinary, ReducedMotionFliesTheFrogIntoTheMoonMoreGentlyAndTheStageStillEnds) {
    const StageOneScript keys{Key("tab"),         Key("enter"),      Key("space", "down"),
                              Key("space", "up"), Key("up", "down"), Key("up", "up")};
    auto arrival = [&](bool reduced) {
        ReturningPlayer player;
        if (reduced) {
            engine::KeyValueStore settings(player.data / "settings.json");
            settings.SetInt("UserReducedMotionToggle", 1);
            settings.Flush();
        }
        std::string trace = player.Run("--offline --frames 1700 --input " + player.Script(keys.Build()));
        int entered = -1;
        bool completed = false;
        for (const auto& moon : Events(trace, "moon")) {
            if (moon.value("step", "") == "FrogEntered") entered = moon["frame"];
            completed |= moon.value("step", "") == "CompleteEndingScene";
        }
        EXPECT_TRUE(completed) << "the moon's ending ran through";
        return entered;
    };
    const int normal = arrival(false);
    const int gentle = arrival(true);
    ASSERT_GT(normal, 0);
    EXPECT_GT(gentle, normal) << "the same climb, a slower flight into the moon";
}

// The same walk by either device: into the shop and a random purchase, back to the lobby,
// into Options and the one-switch option on, back again.
struct MenuWalk {
    nlohmann::json next, down, left, press, back;
    std::string Build() const {
        return Line(100, next) + Line(105, next) + Line(110, down) + Line(115, press) +  // Skins
               Line(200, next) + Line(205, next) + Line(210, press) +                    // Random
               Line(400, back) + Line(480, next) + Line(485, left) + Line(490, press) +  // Options
               Line(560, down) + Line(565, down) + Line(570, down) + Line(575, down) +   // one switch
               Line(580, press) + Line(600, back);
    }
};

void ExpectMenusWalked(ReturningPlayer& player, const std::string& trace) {
    const std::vector<std::string> screens = [&] {
        std::vector<std::string> names;
        for (const auto& ui : Events(trace, "ui")) names.push_back(ui["value"]);
        return names;
    }();
    EXPECT_EQ(screens, (std::vector<std::string>{"MAINMENU", "SKIN", "MAINMENU", "OPTION", "MAINMENU"})) << trace;
    ASSERT_TRUE(Has(trace, R"("ev":"shop","what":"purchase")")) << trace;
    EXPECT_TRUE(Has(trace, R"("ev":"back","did":"press","button":"CloseButton")"));
    EXPECT_FALSE(Has(trace, R"("ev":"touch")"));
    auto saved = player.SavedProgress();
    EXPECT_EQ(saved["currCoin"], 450);
    EXPECT_EQ(saved["currSkinData"].size(), 2u);
    engine::KeyValueStore settings(player.data / "settings.json");
    EXPECT_EQ(settings.GetInt("UserOneSwitchToggle"), 1);
}

nlohmann::json Coins500() {
    auto progress = ReturningPlayer::EveryDailyRewardCollected();
    progress["currCoin"] = 500;
    return progress;
}

TEST(PlayAnyWayBinary, TheMenusAreWalkedByKeys) {
    ReturningPlayer player(Coins500());
    const MenuWalk keys{Key("tab"), Key("down"), Key("left"), Key("enter"), Key("back")};
    ExpectMenusWalked(player, player.Run("--offline --frames 640 --input " + player.Script(keys.Build())));
}

TEST(PlayAnyWayBinary, TheMenusAreWalkedByAController) {
    ReturningPlayer player(Coins500());
    const MenuWalk pad{Pad("dpdown"), Pad("dpdown"), Pad("dpleft"), Pad("a"), Pad("b")};
    ExpectMenusWalked(player, player.Run("--offline --frames 640 --input " + player.Script(pad.Build())));
}

}  // namespace
}  // namespace moonhop::testing
