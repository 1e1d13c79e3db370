/*
 * Drives tweens and sequences through a live engine and compares object properties, callback logs
 * and handle states with values worked out by hand. A test builds its tweens with chained
 * settings, runs frames to move time on, then reads the results. Setters and callbacks capture
 * locals of the test body by reference, so those locals must outlive any frame that can still call
 * them. The expected numbers rest on the frame length together with the ease, so a change to
 * either means working them out again.
 */
#include "engine/anim/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace {

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::Vec3;
namespace tween = engine::tween;

// Quarter-second frames keep every expected value exact in binary floats.
constexpr double STEP = 0.25;

// Google Test builds a new fixture for each test, so each body starts with an Engine of its own
// and no tweens left over in it.
class TweenTest : public ::testing::Test {
protected:
    // Moves the engine on by frames × 0.25 s, so Run(4) is one second of real time, and also one
    // second of game time at scale 1.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(STEP);
    }
    Engine engine;
};

// With the time scale at 0, game time stands still, so whatever moves here must be running on real
// time.
TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbackOnRealTimeWhileTimeStands) {
    engine::Time::SetTimeScale(0);
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    std::vector<std::string> log;
    auto frameNow = [&] { return std::to_string(engine::Time::FrameCount()); };

    auto seq = tween::NewSequence();
    seq.Append(tween::LocalMove(a, {1, 0, 0}, 1).SetEase(Ease::Linear))  // 0 .. 1
        .Join(tween::Scale(b, 2, 0.5f).SetEase(Ease::Linear))            // 0 .. 0.5
        .Append(tween::LocalMove(b, {0, 1, 0}, 0.5f)
                    .SetEase(Ease::Linear)  // 1 .. 1.5
                    .OnStart([&] { log.push_back("b-move@" + frameNow()); }))
        .AppendInterval(0.5f)                                                   // 1.5 .. 2
        .AppendCallback([&] { log.push_back("callback@" + frameNow()); })       // 2
        .Insert(0.25f, tween::LocalRotate(a, 90, 0.5f).SetEase(Ease::Linear));  // 0.25 .. 0.75
    // SetUpdate(true) puts the whole timeline on real time, children included. The tween on c
    // below leaves it out and serves as the counterexample.
    seq.SetUpdate(true).OnComplete([&] { log.push_back("done@" + frameNow()); });
    auto& c = GameObject::Create("c");
    auto gameTime = tween::LocalMove(c, {0, 0, 5}, 0.5f);  // game time: frozen at scale 0
    // The appended steps add up to 1 + 0.5 + 0.5 = 2. The joined scale and the inserted rotation
    // end at 0.5 and 0.75, inside that span, so they do not lengthen it.
    EXPECT_FLOAT_EQ(seq.Duration(), 2);

    struct Expect {
        float ax, rot, bScale, by;
    };
    // One row per frame, the first at 0.25 s. In row 2 (0.5 s) a is halfway along, its rotation is
    // (0.5 - 0.25) / 0.5 of 90, which is 45, and b's scale has just reached 2. Row 5 (1.25 s)
    // finds b halfway through its move. The last two rows cover the interval, where nothing
    // changes.
    const Expect frames[] = {
        {0.25f, 0, 1.5f, 0}, {0.5f, 45, 2, 0}, {0.75f, 90, 2, 0}, {1, 90, 2, 0},
        {1, 90, 2, 0.5f},    {1, 90, 2, 1},    {1, 90, 2, 1},     {1, 90, 2, 1},
    };
    for (const auto& e : frames) {
        Run(1);
        SCOPED_TRACE(engine::Time::FrameCount());
        EXPECT_FLOAT_EQ(a.transform().LocalPosition().x, e.ax);
        EXPECT_FLOAT_EQ(a.transform().LocalRotation(), e.rot);
        EXPECT_FLOAT_EQ(b.transform().LocalScale().x, e.bScale);
        EXPECT_FLOAT_EQ(b.transform().LocalPosition().y, e.by);
    }
    // b's move starts at 1 s, which is frame 4, and the timeline ends at 2 s, which is frame 8.
    // The callback sitting exactly on the end must still fire, and before OnComplete.
    EXPECT_EQ(log, (std::vector<std::string>{"b-move@4", "callback@8", "done@8"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(gameTime.IsActive());
    EXPECT_FLOAT_EQ(c.transform().LocalPosition().z, 0);
}

TEST_F(TweenTest, YoyoLoopsPlayBackOnOddLoopsAndEndlessLoopsNeverComplete) {
    float value = -1;
    int steps = 0, completes = 0;
    auto yoyo = tween::Value(0, 10, 1, [&](float v) { value = v; })
                    .SetEase(Ease::Linear)
                    .SetLoops(4, LoopType::Yoyo)
                    .OnStepComplete([&] { ++steps; })
                    .OnComplete([&] { ++completes; });
    // The first leg rises by 2.5 a frame to 10 at frame 4, the second falls back to 0 at frame 8,
    // and the ninth value is already in the third leg.
    const float expected[] = {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f};
    for (float e : expected) {
        Run(1);
        EXPECT_FLOAT_EQ(value, e);
    }
    // 9 + 7 = 16 frames make 4 s, exactly the four legs of 1 s.
    Run(7);
    EXPECT_FLOAT_EQ(value, 0) << "four legs end where they began";
    // Four legs give three step callbacks: the end of the last leg is reported through OnComplete
    // alone.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(yoyo.IsActive());

    float endless = 0;
    auto forever = tween::Value(0, 1, 1, [&](float v) { endless = v; }).SetEase(Ease::Linear).SetLoops(-1);
    // 10.5 s is ten whole loops and half of the eleventh, hence 0.5.
    Run(42);  // 10.5 s
    EXPECT_TRUE(forever.IsActive());
    EXPECT_FLOAT_EQ(endless, 0.5f);
    // An endless tween has no total length, and a negative FullDuration marks that. Code that adds
    // up durations has to test for it first.
    EXPECT_LT(forever.FullDuration(), 0);
}

TEST_F(TweenTest, AYoyoLegInsideASequenceGoesThereAndBackBeforeTheNextStep) {
    auto& slot = GameObject::Create("slot");
    bool shown = false;
    auto seq = tween::NewSequence();
    seq.Append(tween::Scale(slot, 1.5f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo)).AppendCallback([&] {
        shown = true;
    });
    // The loops count towards the length of the step: 2 × 0.5 s = 1 s. The callback therefore
    // waits for the way back, not just for the peak at 0.5 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    Run(2);
    EXPECT_FLOAT_EQ(slot.transform().LocalScale().x, 1.5f);
    EXPECT_FALSE(shown);
    Run(1);
    EXPECT_FLOAT_EQ(slot.transform().LocalScale().x, 1.25f);
    Run(1);
    EXPECT_FLOAT_EQ(slot.transform().LocalScale().x, 1);
    EXPECT_TRUE(shown);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEndAndCompletes) {
    auto& o = GameObject::Create("o");
    int completes = 0, kills = 0;
    auto t = tween::LocalMove(o, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    // A quarter of the way to 4 is 1, which is where the plain Kill must leave the object.
    Run(1);
    t.Kill();
    Run(2);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 1) << "stays where it was killed";
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());

    // This tween starts from x = 1, where the last one was killed, and Kill(true) must carry it
    // straight to 8 and run OnComplete.
    auto u = tween::LocalMove(o, {8, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Run(1);
    u.Kill(true);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 8);
    EXPECT_EQ(completes, 1);
    u.Kill(true);
    EXPECT_EQ(completes, 1) << "a second kill does nothing";

    // A timeline completed at once fires the callbacks it skips and leaves every child at its end.
    auto& p = GameObject::Create("p");
    bool midway = false;
    auto seq = tween::NewSequence();
    seq.Append(tween::LocalMove(p, {1, 0, 0}, 1))
        .AppendCallback([&] { midway = true; })
        .Append(tween::LocalRotate(p, 30, 1));
    // After 0.25 s the first move is still under way, and neither the callback nor the rotation
    // has been reached, so Kill(true) has to run through both.
    Run(1);
    seq.Kill(true);
    EXPECT_TRUE(midway);
    EXPECT_FLOAT_EQ(p.transform().LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(p.transform().LocalRotation(), 30);

    // An endless tween completes the loop under way.
    float v = 0;
    auto forever = tween::Value(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 1.25 s is a quarter into the second leg. That leg runs from 1 back to 0, so completing it
    // gives 0, not 1.
    Run(5);  // in the backward second leg
    forever.Kill(true);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_EQ(tween::PlayingCount(), 0);

    // A tween that completes itself from its own update callback ends once.
    int ends = 0;
    // The handle is declared before the tween is built because the update callback captures it by
    // reference and needs it assigned by the time a frame runs.
    engine::Tween self;
    self = tween::Value(0, 1, 1, [](float) {}).OnUpdate([&] { self.Kill(true); }).OnComplete([&] { ++ends; });
    Run(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, KillingByObjectEndsOnlyItsTweens) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    float alpha = 1;
    // A getter and setter pair has no object of its own, so SetLink is what lets Kill(a) find this
    // tween. The move is found through its target, which makes the count 2.
    auto fade = tween::To([&] { return alpha; }, [&](float x) { alpha = x; }, 0.0f, 1).SetLink(&a);
    auto move = tween::LocalMove(a, {1, 1, 0}, 1);
    auto other = tween::LocalMove(b, {1, 1, 0}, 1);
    EXPECT_EQ(tween::Kill(a), 2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, ATweenOnADestroyedObjectDiesQuietly) {
    auto& o = GameObject::Create("o");
    auto& keeper = GameObject::Create("keeper");
    bool called = false;
    float alpha = 1;
    auto move = tween::LocalMove(o, {1, 0, 0}, 1).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    auto fade = tween::To([&] { return alpha; }, [&](float x) { alpha = x; }, 0.0f, 1).SetLink(&o);
    auto seq = tween::NewSequence();
    seq.Append(tween::LocalMove(o, {5, 0, 0}, 0.5f)).Append(tween::LocalMove(keeper, {2, 0, 0}, 0.5f));
    seq.SetEase(Ease::Linear);
    Run(1);
    float alphaAtDeath = alpha;
    // Both loose tweens and the first child of the timeline are in mid-flight here. Neither
    // OnComplete nor OnKill may run for a lost target, since a callback could touch the dead
    // object.
    engine::Destroy(&o);
    // Two more seconds, well past the 1 s length of each tween and of the timeline, so anything
    // still alive would have shown itself.
    Run(8);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FLOAT_EQ(alpha, alphaAtDeath);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(keeper.transform().LocalPosition().x, 2) << "the timeline plays on past the lost child";
    EXPECT_EQ(tween::PlayingCount(), 0);
}

TEST_F(TweenTest, RecordsAreReusedAndOldHandlesCannotReachTheNewTween) {
    float x = 0, y = 0;
    auto first = tween::Value(0, 1, 0.25f, [&](float v) { x = v; });
    // One frame covers the whole 0.25 s, so the first tween ends and its record is free for the
    // second.
    Run(1);
    EXPECT_FALSE(first.IsActive());
    auto second = tween::Value(0, 1, 1, [&](float v) { y = v; });
    // A stale handle must do nothing. If it reached the new tween, Kill(true) would push y to 1.
    first.Kill(true);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FALSE(first == second);
}

TEST_F(TweenTest, DelayStartsFromTheValueAtTheEndOfTheDelay) {
    auto& o = GameObject::Create("o");
    int starts = 0;
    tween::LocalMove(o, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Run(1);
    o.transform().SetLocalPosition({6, 0, 0});  // moved by someone else during the delay
    Run(1);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 6);
    // 0.5 s into a 1 s move from 6 to 10 gives 6 + 4 × 0.5 = 8. A start value read at creation,
    // when x was 0, would give 5 instead.
    Run(2);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 8);
}

TEST_F(TweenTest, FromJumpsToTheStartAtOnce) {
    auto& o = GameObject::Create("o");
    o.transform().SetLocalPosition({3, 0, 0});
    tween::LocalMove(o, {3, 0, 0}, 1).From(Vec3{53, 0, 0}).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 53);
    // Halfway from 53 back to 3 is 28.
    Run(2);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 28);
}

TEST_F(TweenTest, PunchSwingsWithinItsStrengthAndSettlesWhereItBegan) {
    auto& o = GameObject::Create("title");
    o.transform().SetLocalRotation(10);
    tween::PunchRotation(o, 15, 0.5f, 6, 1).SetEase(Ease::InOutSine);
    float lo = 10, hi = 10;
    // 40 frames of 1/60 s are about 0.67 s, longer than the 0.5 s punch, so the last reading is
    // taken after it has settled.
    for (int i = 0; i < 40; ++i) {
        engine.Frame(1.0 / 60);
        lo = std::min(lo, o.transform().LocalRotation());
        hi = std::max(hi, o.transform().LocalRotation());
    }
    EXPECT_FLOAT_EQ(o.transform().LocalRotation(), 10);
    // The swing must pass 5 degrees to either side of the resting 10, yet stay within the strength
    // of 15, that is between -5 and 25.
    EXPECT_GT(hi, 15);
    EXPECT_LT(lo, 5);
    EXPECT_LE(hi, 25);
    EXPECT_GE(lo, -5);
}

TEST_F(TweenTest, IntegerAndColourTweensReachTheirEnds) {
    int count = 3;
    std::vector<int> seen;
    tween::To([&] { return count; },
              [&](int v) {
                  count = v;
                  seen.push_back(v);
              },
              7, 1)
        .SetEase(Ease::Linear);
    engine::Color c = engine::Color::White();
    tween::To([&] { return c; }, [&](engine::Color v) { c = v; }, engine::Color{0, 0, 1, 0}, 0.5f)
        .SetEase(Ease::Linear);
    Run(1);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    Run(3);
    // From 3 to 7 in four frames is one whole step a frame. The getter and setter share count, so
    // the start must be read once; reading it again each frame would bend the steps.
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(c, (engine::Color{0, 0, 1, 0}));
}

}  // namespace
