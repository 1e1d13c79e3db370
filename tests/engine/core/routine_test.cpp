/*
 * Checks when routines start, wait, resume and stop, by starting coroutines on components and
 * stepping the engine one frame at a time. StartRoutine runs a routine at once up to its first
 * wait; after that it moves on only inside Engine::Frame. The routines leave their progress in
 * fields or counters that the test reads between frames, and several tests end by asking the
 * engine for its active count, so that a routine left behind shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Routine;

constexpr double FRAME = 1.0 / 60.0;

// Frames of 1/60 s in `realSeconds`: a wait ends on the frame its time is reached, whatever the
// rounding of the summed frame times.
int FramesFor(double realSeconds) { return static_cast<int>(realSeconds * 60.0 + 0.5); }

class Waiter : public engine::Component {
public:
    // Frame number at which the wait ended; -1 means it has not ended, which the tests also use to
    // detect a wait that must never finish.
    int64_t doneAtFrame = -1;
    std::vector<int> steps;

    Routine GameWait(double s) {
        co_await engine::WaitSeconds(s);
        doneAtFrame = engine::Time::FrameCount();
    }
    Routine RealWait(double s) {
        co_await engine::WaitRealSeconds(s);
        doneAtFrame = engine::Time::FrameCount();
    }
    Routine Counter(int* counter) {
        for (;;) {
            // Counts before it waits, so the counter is already 1 when StartRoutine returns and
            // then grows by one a frame. The loop never ends by itself; it has to be stopped or go
            // with its object, and the int must outlive it.
            ++*counter;
            co_await engine::NextFrame();
        }
    }
    Routine Child(int tag) {
        steps.push_back(tag);
        co_await engine::NextFrame();
        steps.push_back(tag + 1);
    }
    Routine Parent() {
        steps.push_back(0);
        co_await Child(10);
        steps.push_back(1);
        co_await Child(20);
        steps.push_back(2);
    }
    Routine PhaseProbe() {
        co_await engine::NextPhysicsStep();
        // Records the step count seen on resuming from the physics wait; the -1 pushed later marks
        // the end of the frame, so the order of the two entries shows the order of the phases.
        steps.push_back(static_cast<int>(engine::Engine::Current().Clock().stepCount));
        co_await engine::EndOfFrame();
        steps.push_back(-1);
    }
    bool flag = false;
    Routine UntilFlag() {
        // Captures nothing but this. The compile-fail cases show that a predicate with an owning
        // capture or with two pointers is refused.
        co_await engine::WaitUntil([this] { return flag; });
        doneAtFrame = engine::Time::FrameCount();
    }
};

struct TimeScaleCase {
    float scale;
    bool realTime;
    double waitSeconds;
    // For game waits this is waitSeconds / scale * 60, for real waits waitSeconds * 60: a real
    // wait of 1.0 s takes 60 frames even at scale 0.25.
    int expectedFrames;  // frames after the start; -1 = never within the run
};

class RoutineWaits : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(RoutineWaits, GameWaitsFollowTheTimeScaleAndRealWaitsIgnoreIt) {
    const auto& c = GetParam();
    Engine engine;
    auto& w = GameObject::Create("w").AddComponent<Waiter>();
    engine.Frame(FRAME);
    engine::Time::SetTimeScale(c.scale);
    int64_t startFrame = engine::Time::FrameCount();
    w.StartRoutine(c.realTime ? w.RealWait(c.waitSeconds) : w.GameWait(c.waitSeconds));
    // The bound ends the frozen case, which runs all 1300 frames; the longest wait that does
    // finish needs 180.
    for (int i = 0; i < 1300 && w.doneAtFrame < 0; ++i) engine.Frame(FRAME);
    if (c.expectedFrames < 0) {
        EXPECT_EQ(w.doneAtFrame, -1);
    } else {
        ASSERT_GE(w.doneAtFrame, 0);
        EXPECT_EQ(w.doneAtFrame - startFrame, c.expectedFrames);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineWaits,
                         ::testing::Values(TimeScaleCase{1.0f, false, 1.0, FramesFor(1.0)},
                                           TimeScaleCase{0.05f, false, 0.05, FramesFor(1.0)},  // 0.05 game s = 1 real s
                                           TimeScaleCase{0.0f, false, 0.01, -1},               // frozen while stopped
                                           TimeScaleCase{0.0f, true, 0.5, FramesFor(0.5)},
                                           TimeScaleCase{0.05f, true, 0.5, FramesFor(0.5)},
                                           TimeScaleCase{0.25f, true, 1.0, FramesFor(1.0)},
                                           TimeScaleCase{1.0f, true, 2.0, FramesFor(2.0)},
                                           TimeScaleCase{1.0f, false, 3.0, FramesFor(3.0)}));

TEST(Routines, PhysicsStepsRunFiftyTimesARealSecondInSlowMotion) {
    Engine engine;
    struct StepCounter : engine::Component {
        int steps = 0;
        void OnFixedStep() override { ++steps; }
    };
    auto& counter = GameObject::Create("c").AddComponent<StepCounter>();
    engine.Frame(FRAME);
    engine::Time::SetTimeScale(0.05f);
    // A step of 0.001 game seconds at scale 0.05 lasts 0.001 / 0.05 = 0.02 real seconds, which is
    // 50 steps a second. The 240 frames cover 4 seconds, about 200 steps, and the tolerance allows
    // 4 either way.
    engine::Time::SetFixedDeltaTime(0.001f);
    counter.steps = 0;
    for (int i = 0; i < 60 * 4; ++i) engine.Frame(FRAME);
    EXPECT_NEAR(counter.steps / 4.0, 50.0, 1.0);

    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.02f);
    counter.steps = 0;
    for (int i = 0; i < 60 * 4; ++i) engine.Frame(FRAME);
    EXPECT_NEAR(counter.steps / 4.0, 50.0, 1.0);
}

TEST(Routines, AFrameNeverRunsMoreThanTheBoundOfSteps) {
    Engine engine;
    struct StepCounter : engine::Component {
        int steps = 0;
        void OnFixedStep() override { ++steps; }
    };
    auto& counter = GameObject::Create("c").AddComponent<StepCounter>();
    engine.Frame(FRAME);
    counter.steps = 0;
    engine.Frame(5.0);  // a five-second hitch
    // The bound trims the backlog of a long frame instead of running it all: with a 0.02 s step, 5
    // s would call for 250 steps. Some steps must still run.
    EXPECT_LE(counter.steps, engine.Clock().maxStepsPerFrame);
    EXPECT_GT(counter.steps, 0);
}

TEST(Routines, StoppingAllRoutinesOfOneComponentLeavesAnothersRunning) {
    Engine engine;
    auto& obj = GameObject::Create("o");
    auto& a = obj.AddComponent<Waiter>();
    auto& b = obj.AddComponent<Waiter>();
    int ca = 0, cb = 0;
    a.StartRoutine(a.Counter(&ca));
    // Two routines share one counter, so if stopping missed either of them the count would still
    // rise.
    a.StartRoutine(a.Counter(&ca));
    b.StartRoutine(b.Counter(&cb));
    engine.Frame(FRAME);
    a.StopAllRoutines();
    int before = cb, beforeA = ca;
    for (int i = 0; i < 5; ++i) engine.Frame(FRAME);
    EXPECT_EQ(ca, beforeA);
    EXPECT_EQ(cb, before + 5);
}

TEST(Routines, StopWithTheirObjectWhenDeactivatedOrDestroyed) {
    Engine engine;
    auto& obj = GameObject::Create("o");
    auto& w = obj.AddComponent<Waiter>();
    int count = 0;
    w.StartRoutine(w.Counter(&count));
    engine.Frame(FRAME);
    obj.SetActive(false);
    // Switched back on before any frame runs, so the routine must be stopped by the deactivation
    // itself; a check made only during the next frame would see an active object and let it go on.
    obj.SetActive(true);
    int after = count;
    engine.Frame(FRAME);
    EXPECT_EQ(count, after) << "deactivation stops the routine for good";
    EXPECT_EQ(engine.Routines().ActiveCount(), 0u);

    w.StartRoutine(w.Counter(&count));
    engine::Destroy(&obj);
    engine.Frame(FRAME);
    EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

TEST(Routines, AwaitedChildrenRunInlineAndTheParentResumesWhenTheyFinish) {
    Engine engine;
    auto& w = GameObject::Create("o").AddComponent<Waiter>();
    w.StartRoutine(w.Parent());
    EXPECT_EQ(w.steps, (std::vector<int>{0, 10})) << "runs at once up to the first wait";
    engine.Frame(FRAME);
    // In one frame the first child finishes with 11, the parent resumes with 1 and the second
    // child starts with 20. Handing over between child and parent costs no extra frame.
    EXPECT_EQ(w.steps, (std::vector<int>{0, 10, 11, 1, 20}));
    engine.Frame(FRAME);
    EXPECT_EQ(w.steps, (std::vector<int>{0, 10, 11, 1, 20, 21, 2}));
    EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

TEST(Routines, PhysicsStepAndEndOfFrameWaitsResumeInTheirPhase) {
    Engine engine;
    auto& w = GameObject::Create("o").AddComponent<Waiter>();
    // Makes the step as long as a frame, so the first frame runs a step and both waits end within
    // that single Frame call.
    engine.Clock().fixedDeltaTime = 1.0f / 60.0f;
    w.StartRoutine(w.PhaseProbe());
    engine.Frame(FRAME);
    EXPECT_EQ(w.steps, (std::vector<int>{1, -1}));
}

TEST(Routines, WaitUntilChecksFromTheNextFrameAndWaitRoutineFollowsTheTarget) {
    Engine engine;
    auto& w = GameObject::Create("o").AddComponent<Waiter>();
    // True before the routine starts, yet the wait does not end at once: the predicate is first
    // asked in the next frame, which is frame 1.
    w.flag = true;
    w.StartRoutine(w.UntilFlag());
    EXPECT_EQ(w.doneAtFrame, -1);
    engine.Frame(FRAME);
    EXPECT_EQ(w.doneAtFrame, 1);

    struct Follower : engine::Component {
        bool done = false;
        Routine Follow(engine::RoutineHandle h) {
            co_await engine::WaitRoutine(h);
            done = true;
        }
    };
    auto& f = GameObject::Create("f").AddComponent<Follower>();
    int count = 0;
    auto target = w.StartRoutine(w.Counter(&count));
    f.StartRoutine(f.Follow(target));
    engine.Frame(FRAME);
    EXPECT_FALSE(f.done);
    // Counter never returns, so stopping it is the only way its follower can go on: WaitRoutine
    // ends when the target is stopped, not just when it finishes.
    w.StopRoutine(target);
    engine.Frame(FRAME);
    EXPECT_TRUE(f.done);
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectStopsSafely) {
    Engine engine;
    struct SelfStopper : engine::Component {
        int after = 0;
        Routine Run() {
            co_await engine::NextFrame();
            // Stops the very routine that is running. Its coroutine frame has to stay alive until
            // the next wait, because the line after this still reaches the component through it.
            Object().SetActive(false);
            ++after;  // runs on to its next wait, then is freed
            co_await engine::NextFrame();
            ++after;
        }
    };
    auto& s = GameObject::Create("s").AddComponent<SelfStopper>();
    s.StartRoutine(s.Run());
    for (int i = 0; i < 3; ++i) engine.Frame(FRAME);
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

}  // namespace
