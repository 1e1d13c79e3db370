/*
 * Feeds touches, keys, pad input and app events through the engine and checks what game code reads
 * from them. In the scripted tests JSON lines are parsed into an InputScript, the driver is
 * pointed at it, and from then on only Engine::Frame is called while a component logs what
 * engine::Input reports in its OnUpdate. Frame numbers start at 1, so a line for frame 3 is seen
 * in the third call. Other tests push platform events by hand, apply events straight to an
 * InputSystem with no engine, or check which script texts the parser refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/input/input_driver.h"
#include "engine/input/input_script.h"
#include "engine/input/platform_events.h"
#include "engine/input/platform_session.h"
#include "support/temp_dir.h"

namespace {

using engine::TouchPhase;

// One touch as read in one frame. Equality compares the floats exactly, so the drag test checks
// positions with a tolerance instead.
struct Seen {
    int64_t frame;
    int finger;
    TouchPhase phase;
    float x, y;
    bool operator==(const Seen&) const = default;
};

// What a game component sees of the touches, frame by frame.
class TouchLog : public engine::Component {
public:
    // Gets one entry per touch per frame, so a finger that rests on the screen keeps adding
    // entries until it is lifted.
    std::vector<Seen> seen;
    std::vector<bool> pauses;
    bool backDown = false;
    void OnUpdate() override {
        for (int i = 0; i < engine::Input::TouchCount(); ++i) {
            const auto& t = engine::Input::GetTouch(i);
            seen.push_back({engine::Time::FrameCount(), t.fingerId, t.phase, t.position.x, t.position.y});
        }
        // Latched with |=, because a key counts as down only in the frame of its press and a plain
        // assignment would forget it on the next update.
        backDown |= engine::Input::GetKeyDown(engine::Key::Back);
    }
    void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

// Members are built in the order written: the platform session first, then the engine, then the
// driver that takes the engine. Keep that order when adding members.
class ScriptedInput : public ::testing::Test {
protected:
    engine::PlatformSession platform{true};
    engine::Engine engine;
    // Both size callbacks return the same 1080 by 1920, so script positions come through unscaled:
    // 540,1500 in a line is 540,1500 in the log.
    engine::InputDriver driver{engine,
                               [] {
                                   return engine::Vec2{1080, 1920};
                               },
                               [] {
                                   return engine::Vec2{1080, 1920};
                               }};
    engine::InputScript script;

    // Parses the lines, hands the script to the driver, adds the logger and runs the frames. The
    // logger is added before the first frame so that it misses nothing. A parse error is only an
    // EXPECT, so the frames still run after it. The returned reference belongs to an object of the
    // fixture's engine and holds for the rest of the test.
    TouchLog& Run(const std::string& lines, int frames) {
        std::string error;
        EXPECT_TRUE(script.Parse(lines, &error)) << error;
        // The driver gets a pointer, which is why the script is a fixture member and not a local
        // of this method.
        driver.SetScript(&script);
        auto& log = engine::GameObject::Create("log").AddComponent<TouchLog>();
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
        return log;
    }
};

// Frames 4 and 6 have no line of their own, yet the finger must show there as Stationary at its
// last position. After the end on frame 7 nothing more is logged, so nine frames give five
// entries.
TEST_F(ScriptedInput, ADragArrivesWithPhasesPositionsAndFrames) {
    std::string trace;
    engine::trace::SetCapture(&trace);
    auto& log = Run(R"({"frame":3,"finger":0,"phase":"began","x":540,"y":1500}
{"frame":5,"finger":0,"phase":"moved","x":540,"y":1620}
{"frame":7,"finger":0,"phase":"ended","x":540,"y":1700}
)",
                    9);
    // Capture ends before the first ASSERT: a failing ASSERT leaves the test at once, and the
    // tracer would keep a pointer to a destroyed string.
    engine::trace::SetCapture(nullptr);
    ASSERT_TRUE(platform.Ok()) << platform.Error();
    std::vector<Seen> expected = {
        {3, 0, TouchPhase::Began, 540, 1500}, {4, 0, TouchPhase::Stationary, 540, 1500},
        {5, 0, TouchPhase::Moved, 540, 1620}, {6, 0, TouchPhase::Stationary, 540, 1620},
        {7, 0, TouchPhase::Ended, 540, 1700},
    };
    // An ASSERT, since the loop below indexes the log by the expected size.
    ASSERT_EQ(log.seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.seen[i].frame, expected[i].frame) << i;
        EXPECT_EQ(log.seen[i].phase, expected[i].phase) << i;
        EXPECT_NEAR(log.seen[i].x, expected[i].x, 0.5f) << i;
        EXPECT_NEAR(log.seen[i].y, expected[i].y, 0.5f) << i;
    }
    // The trace is matched as literal text, so a change in its field order or number format breaks
    // these checks.
    EXPECT_NE(trace.find(R"("frame":3,)"), std::string::npos);
    EXPECT_NE(trace.find(R"("ev":"touch","finger":0,"phase":"began","pos":[540,1500])"), std::string::npos);
    EXPECT_NE(trace.find(R"("phase":"ended","pos":[540,1700])"), std::string::npos);
}

// Both lines name frame 2, but a game that looks once a frame would miss a touch that began and
// ended there. The end is therefore held over to frame 3, with no Stationary entry between.
TEST_F(ScriptedInput, ATapInsideOneFrameStillShowsBeganThenEnded) {
    auto& log = Run(R"({"frame":2,"finger":0,"phase":"began","x":10,"y":10}
{"frame":2,"finger":0,"phase":"ended","x":10,"y":10}
)",
                    4);
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(log.seen[1].phase, TouchPhase::Ended);
    EXPECT_EQ(log.seen[1].frame, 3);
}

// Script fingers 7 and 9 reach the game as 0 and 1, in order of arrival, so the cancel written for
// finger 7 must show up on finger 0.
TEST_F(ScriptedInput, TwoFingersGetSmallIdsKeysAndAppEventsArrive) {
    auto& log = Run(R"({"frame":2,"finger":7,"phase":"began","x":100,"y":100}
{"frame":2,"finger":9,"phase":"began","x":200,"y":200}
{"frame":3,"finger":7,"phase":"canceled","x":100,"y":100}
{"frame":3,"key":"back"}
{"frame":4,"app":"pause"}
{"frame":5,"app":"resume"}
)",
                    6);
    // Only a lower bound: the second finger has no ending line, so later frames can add entries
    // for it.
    ASSERT_GE(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[0].finger, 0);
    EXPECT_EQ(log.seen[1].finger, 1);
    bool sawCancel = false;
    for (const auto& s : log.seen) sawCancel |= s.phase == TouchPhase::Canceled && s.finger == 0;
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(log.backDown);
    EXPECT_EQ(log.pauses, (std::vector<bool>{true, false}));
}

// The events are pushed by hand here, not read from a script, and their effect is checked after
// one frame has run.
TEST_F(ScriptedInput, GoingToTheBackgroundPausesTheAudioOutputAndComingBackResumesIt) {
    engine::AudioDevice& device = engine::AudioDevice::Get();  // open (or silent) before leaving
    engine::PushAppEvent(true);
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(engine.AppInBackground());
    EXPECT_TRUE(engine::audio_system::AppInBackground());
    EXPECT_EQ(device.Paused(), device.Available());  // a silent run has no output to pause
    engine::PushAppEvent(false);
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(engine.AppInBackground());
    EXPECT_FALSE(engine::audio_system::AppInBackground());
    EXPECT_FALSE(device.Paused());
}

// Each case names the key pushed, whether Alt was held, and the key the game must see: Enter with
// Alt becomes Fullscreen, Enter alone stays Enter.
TEST_F(ScriptedInput, F11AndAltEnterAreTheFullscreenToggleAndPlainEnterIsNot) {
    struct Case {
        engine::Key pushed;
        bool alt;
        engine::Key seen;
    };
    for (Case c : {Case{engine::Key::Fullscreen, false, engine::Key::Fullscreen},
                   Case{engine::Key::Enter, true, engine::Key::Fullscreen},
                   Case{engine::Key::Enter, false, engine::Key::Enter}}) {
        engine::PushKeyEvent(c.pushed, true, c.alt);
        engine.Frame(1.0 / 60.0);
        EXPECT_TRUE(engine::Input::GetKeyDown(c.seen)) << static_cast<int>(c.pushed) << " alt " << c.alt;
        // Guards the other direction too: for plain Enter the right side is false, so Fullscreen
        // must not be reported.
        EXPECT_EQ(engine::Input::GetKeyDown(engine::Key::Fullscreen), c.seen == engine::Key::Fullscreen);
        // Released with the same Alt state, so the next case begins with a fresh press. The last
        // two cases both push Enter.
        engine::PushKeyEvent(c.pushed, false, c.alt);
        engine.Frame(1.0 / 60.0);
    }
}

// What a game component reads of keys and the controller, frame by frame.
class KeyLog : public engine::Component {
public:
    // Mixes two kinds of reading: space, enter, trigger, up and playKey stay true while held,
    // whereas back, pause and tabBack are true only on the frame of the press.
    struct Frame {
        bool space, enter, back, pause, trigger, up, tabBack, playKey;
        float leftX;
    };
    std::vector<Frame> frames;
    void OnUpdate() override {
        using engine::Input;
        using engine::Key;
        // Filled by position, so this list must keep the order of the struct's fields; two swapped
        // bools would still compile.
        frames.push_back({Input::GetKey(Key::Space), Input::GetKey(Key::Enter), Input::GetKeyDown(Key::Back),
                          Input::GetKeyDown(Key::Pause), Input::GetKey(Key::Trigger), Input::GetKey(Key::Up),
                          Input::GetKeyDown(Key::TabBack), Input::AnyPlayKeyHeld(),
                          Input::GetPadAxis(engine::PadAxis::LeftX)});
    }
};

TEST_F(ScriptedInput, HeldKeysPadButtonsAndAxesArriveAsTheGameReadsThem) {
    std::string error;
    // A line with "phase":"down" holds until its "up" line, so space is held on frames 2 and 3 and
    // free on 4. The right trigger goes 0.9, 0.4, 0.1 on frames 8 to 10: the middle value must not
    // release it. The D-pad gets no up line, which is what keeps a play key held on frame 11.
    ASSERT_TRUE(script.Parse(R"({"frame":2,"key":"space","phase":"down"}
{"frame":4,"key":"space","phase":"up"}
{"frame":5,"pad":"a","phase":"down"}
{"frame":6,"pad":"b"}
{"frame":7,"pad":"a","phase":"up"}
{"frame":7,"pad":"start"}
{"frame":8,"axis":"leftx","value":-0.5}
{"frame":8,"axis":"righttrigger","value":0.9}
{"frame":9,"axis":"righttrigger","value":0.4}
{"frame":10,"axis":"righttrigger","value":0.1}
{"frame":10,"pad":"dpup","phase":"down"}
{"frame":11,"key":"shift+tab"}
{"frame":12,"key":"back","phase":"down"}
)",
                             &error))
        << error;
    driver.SetScript(&script);
    auto& log = engine::GameObject::Create("keys").AddComponent<KeyLog>();
    for (int i = 0; i < 13; ++i) engine.Frame(1.0 / 60.0);
    ASSERT_TRUE(platform.Ok()) << platform.Error();
    ASSERT_EQ(log.frames.size(), 13u);
    // Turns a script frame number into an index: at(1) is frames[0]. Zero is not a valid argument,
    // as the subtraction would wrap to a huge index.
    auto at = [&](int frame) { return log.frames[static_cast<size_t>(frame - 1)]; };
    EXPECT_FALSE(at(1).space);
    EXPECT_TRUE(at(2).space && at(3).space) << "held until its up line";
    EXPECT_FALSE(at(4).space);
    EXPECT_TRUE(at(5).enter && at(6).enter) << "pad A arrives as Enter";
    EXPECT_FALSE(at(7).enter);
    EXPECT_TRUE(at(6).back) << "pad B is the back key";
    EXPECT_TRUE(at(7).pause) << "Start pauses";
    EXPECT_NEAR(at(8).leftX, -0.5f, 0.001f);
    EXPECT_TRUE(at(8).trigger && at(9).trigger) << "pulled at 0.9, still held at 0.4";
    EXPECT_FALSE(at(10).trigger) << "let go below 0.3";
    EXPECT_TRUE(at(10).up) << "the D-pad is the arrows";
    EXPECT_TRUE(at(11).tabBack);
    EXPECT_TRUE(at(11).playKey) << "the D-pad still held";
    EXPECT_TRUE(at(12).back);
}

// A held key is tied to the scancode that pressed it, so removing pad 3 can release Enter and the
// trigger while Space, pressed from scancode 44, stays down.
TEST(InputSystem, AnUnpluggedControllerLetsGoOfWhatItHeldAndNothingElse) {
    engine::InputSystem input;
    input.BeginFrame();
    auto key = [&](engine::InputEvent::Kind kind, engine::Key k, int scancode) {
        engine::InputEvent e;
        e.kind = kind;
        e.key = k;
        e.scancode = scancode;
        input.Apply(e);
    };
    // The code is built from pad number 3, the same number the axis event and the removal carry;
    // that is how the removal finds this press.
    key(engine::InputEvent::Kind::KeyDown, engine::Key::Enter, engine::key_codes::PadButtonCode(3, 0));
    key(engine::InputEvent::Kind::KeyDown, engine::Key::Space, 44);
    engine::InputEvent axis;
    axis.kind = engine::InputEvent::Kind::PadAxisMove;
    axis.pad = 3;
    axis.axis = engine::PadAxis::TriggerLeft;
    // A trigger axis at full value also counts as holding Key::Trigger, so the unplugging has to
    // clear both the axis and the key.
    axis.value = 1;
    input.Apply(axis);
    EXPECT_TRUE(input.GetKey(engine::Key::Trigger));
    EXPECT_TRUE(input.KeyboardPressedThisFrame());
    // A new frame makes the earlier presses old: the keys are still held but no longer pressed
    // this frame. The release of Enter seen below can then come only from the unplugging.
    input.BeginFrame();
    EXPECT_FALSE(input.KeyboardPressedThisFrame());
    engine::InputEvent unplugged;
    unplugged.kind = engine::InputEvent::Kind::PadRemoved;
    unplugged.pad = 3;
    input.Apply(unplugged);
    EXPECT_FALSE(input.GetKey(engine::Key::Enter));
    // The game gets a proper release edge, so code waiting for the key to come up is not left
    // hanging.
    EXPECT_TRUE(input.GetKeyUp(engine::Key::Enter));
    EXPECT_FALSE(input.GetKey(engine::Key::Trigger));
    EXPECT_EQ(input.GetPadAxis(engine::PadAxis::TriggerLeft), 0.0f);
    EXPECT_TRUE(input.GetKey(engine::Key::Space)) << "the keyboard is not the controller";
}

TEST(InputScriptParse, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"frame\":1,\"finger\":0,\"phase\":\"flick\",\"x\":1,\"y\":1}", "line 1: \"phase\""},
        {"\n{\"frame\":0,\"key\":\"back\"}", "line 2: needs \"frame\""},
        {"{\"frame\":5,\"key\":\"back\"}\n{\"frame\":4,\"key\":\"back\"}", "line 2: frames must not go back"},
        {"not json", "line 1: not a JSON object"},
        {"{\"frame\":1,\"finger\":0,\"phase\":\"began\"}", "line 1: a finger needs"},
        {"{\"frame\":1,\"app\":\"sleep\"}", "line 1: \"app\""},
        {"{\"frame\":1,\"tap\":\"\"}", "line 1: \"tap\" must be a control's name"},
        {"{\"frame\":9223372036854775807,\"key\":\"back\"}", "line 1: needs \"frame\""},
        {"{\"frame\":18446744073709551615,\"key\":\"back\"}", "line 1: needs \"frame\""},
        {"{\"frame\":1e30,\"key\":\"back\"}", "line 1: needs \"frame\""},
        {"{\"frame\":-3,\"key\":\"back\"}", "line 1: needs \"frame\""},
        {"{\"frame\":2.5,\"key\":\"back\"}", "line 1: needs \"frame\""},
        {"{\"frame\":1,\"key\":\"space\",\"phase\":\"began\"}", "line 1: a key's or pad button's \"phase\""},
        {"{\"frame\":1,\"pad\":\"z\"}", "line 1: unknown pad button"},
        {"{\"frame\":1,\"axis\":\"leftz\",\"value\":0}", "line 1: unknown pad axis"},
        {"{\"frame\":1,\"axis\":\"leftx\",\"value\":1.5}", "line 1: an axis needs a \"value\""},
        {"{\"frame\":1,\"axis\":\"leftx\"}", "line 1: an axis needs a \"value\""},
    };
    for (const auto& c : cases) {
        // A new script for each case, so the rule that frames must not go back never sees a frame
        // from the case before.
        engine::InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, &error)) << c.text;
        // rfind with position 0 tests for a prefix, so a message may say more after the expected
        // part.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(InputScriptParse, AKeyAndAnotherLineMayShareAFrame) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("{\"frame\":5,\"key\":\"back\"}\n{\"frame\":5,\"app\":\"pause\"}\n"
                     "{\"frame\":1099511627776,\"app\":\"resume\"}",
                     &error))
        << error;
    // Three lines give four entries, because a key line without a phase becomes a press and a
    // later release. The release sorts after the pause that shares the press's frame.
    EXPECT_EQ(script.EntryCount(), 4u) << "press, pause, release, resume";
    // This is 2 to the power 40, which would not survive being stored in 32 bits.
    EXPECT_EQ(script.LastFrame(), 1099511627776);
}

TEST(InputScriptParse, SomethingThatIsNotAFileIsRefused) {
    moonhop::testing::TempDir dir;
    engine::InputScript script;
    std::string error;
    // A directory can exist and still not be a script, so it gets its own message, apart from that
    // of a missing path.
    EXPECT_FALSE(script.Load(dir.Path().string(), &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_FALSE(script.Load((dir / "none.jsonl").string(), &error));
    EXPECT_EQ(error.rfind("cannot open", 0), 0u) << error;
}

TEST(InputSystem, AnyHeldCountsFingersAndEveryKey) {
    engine::InputSystem input;
    input.BeginFrame();
    EXPECT_FALSE(input.AnyHeld());
    engine::InputEvent key;
    key.kind = engine::InputEvent::Kind::KeyDown;
    // Key::Other must count as held as well.
    key.key = engine::Key::Other;
    key.scancode = 42;
    input.Apply(key);
    EXPECT_TRUE(input.AnyHeld());
    input.BeginFrame();
    // The same event is reused, so key and scancode match the press it has to undo.
    key.kind = engine::InputEvent::Kind::KeyUp;
    input.Apply(key);
    EXPECT_FALSE(input.AnyHeld());
}

}  // namespace
