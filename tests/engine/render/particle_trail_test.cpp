/*
 * Runs particle systems, value curves and a motion trail through simulated frames and checks their
 * counts and state flags. Each scene test builds a RenderFixture first, then its objects, and
 * advances time by calling Frame(), which moves the engine on by 1/60 s, so the expectations come
 * from frame counts rather than a real clock. Nothing is drawn. The curve test needs no engine and
 * calls Evaluate directly.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "render_fixture.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using moonhop::testing::RenderFixture;

// The numbers are chosen so that the phases don't overlap: emission ends at 0.2 s, before the
// shortest lifetime of 0.3 s. The constant rate is zero, so the 12 particles the tests count come
// from the burst alone.
ParticleSystem& OneShot(GameObject& o) {
    auto& p = o.AddComponent<ParticleSystem>();
    p.duration = 0.2f;
    p.loop = false;
    p.rateOverTime = engine::MinMaxCurve::FromConstant(0);
    p.bursts = {{0, 12, 1, 0.1f}};
    p.startLifetime = engine::MinMaxCurve::FromTwoConstants(0.3f, 0.5f);
    return p;
}

TEST(Particles, OneShotBurstStopsAfterItsLongestLifetime) {
    RenderFixture f;
    auto& o = GameObject::Create("puff");
    auto& p = OneShot(o);
    int stopped = 0;
    p.onStopped = [&] { ++stopped; };
    p.Play();
    f.Frame();
    EXPECT_EQ(p.ParticleCount(), 12);
    EXPECT_TRUE(p.IsPlaying());
    // Past the emission window the system no longer emits but its particles still live.
    for (int i = 0; i < 15; ++i) f.Frame();  // 0.27 s
    // Sixteen frames have run, about 0.267 s: later than the 0.2 s duration but earlier than the
    // shortest lifetime of 0.3 s.
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_FALSE(p.HasStopped());
    for (int i = 0; i < 30; ++i) f.Frame();  // 0.77 s: every lifetime is over
    EXPECT_TRUE(p.HasStopped());
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_EQ(stopped, 1);
    for (int i = 0; i < 10; ++i) f.Frame();
    EXPECT_EQ(stopped, 1);
}

TEST(Particles, PoolReturnByDeactivationIsNotAStop) {
    RenderFixture f;
    auto& o = GameObject::Create("puff");
    auto& p = OneShot(o);
    int stopped = 0;
    p.onStopped = [&] { ++stopped; };
    // Play() is not called here, so the 12 particles counted below come from the reactivation.
    o.SetActive(false);
    o.SetActive(true);  // playOnAwake: shown again from the pool, it plays again
    f.Frame();
    EXPECT_EQ(p.ParticleCount(), 12);
    o.SetActive(false);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_EQ(stopped, 0);
}

TEST(Particles, LoopingRateKeepsEmittingUntilStopped) {
    RenderFixture f;
    auto& o = GameObject::Create("bubbles");
    auto& p = o.AddComponent<ParticleSystem>();
    p.loop = true;
    p.duration = 0.5f;
    p.rateOverTime = engine::MinMaxCurve::FromConstant(60);
    p.startLifetime = engine::MinMaxCurve::FromConstant(0.25f);
    // 60 particles a second times a lifetime of 0.25 s gives the 15 that the cap cuts down to 10.
    p.maxParticles = 10;
    for (int i = 0; i < 120; ++i) f.Frame();
    EXPECT_TRUE(p.IsPlaying());
    // 15 would be alive without the cap; a frame emits before it retires the old ones.
    EXPECT_LE(p.ParticleCount(), 10);
    EXPECT_GE(p.ParticleCount(), 9);
    // Without the clear argument the living particles run out their 0.25 s, and the 20 frames
    // below (0.33 s) cover that.
    p.Stop();
    EXPECT_TRUE(p.IsPlaying());
    for (int i = 0; i < 20; ++i) f.Frame();
    EXPECT_TRUE(p.HasStopped());
}

TEST(Particles, StopWithClearEndsAtOnce) {
    RenderFixture f;
    auto& o = GameObject::Create("puff");
    auto& p = OneShot(o);
    p.Play();
    f.Frame();
    int stopped = 0;
    p.onStopped = [&] { ++stopped; };
    // No frame runs between this call and the checks, so both the stopped state and the callback
    // must come from within Stop.
    p.Stop(true);
    EXPECT_TRUE(p.HasStopped());
    EXPECT_EQ(stopped, 1);
}

TEST(MinMaxCurve, EvaluatesEachModeAndKeepsBothConstants) {
    using engine::MinMaxCurve;
    EXPECT_FLOAT_EQ(MinMaxCurve::FromConstant(3).Evaluate(0.7f, 0.9f), 3);
    // The second argument blends the two bounds: 2 + (4 - 2) * 0.25 = 2.5.
    EXPECT_FLOAT_EQ(MinMaxCurve::FromTwoConstants(2, 4).Evaluate(0, 0.25f), 2.5f);
    auto curve = MinMaxCurve::FromCurve(engine::AnimationCurve::Linear(0, 10), 2);
    // The line from 0 to 10 gives 5 at 0.5, and the multiplier 2 makes it 10.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 0), 10);
    auto two = MinMaxCurve::FromTwoCurves(engine::AnimationCurve::Constant(1), engine::AnimationCurve::Constant(3));
    EXPECT_FLOAT_EQ(two.Evaluate(0.3f, 0.5f), 2);
    // A setting switched to a curve still carries the constants it had.
    MinMaxCurve m = MinMaxCurve::FromTwoConstants(0.5f, 1.5f);
    m.mode = MinMaxCurve::Mode::Curve;
    EXPECT_FLOAT_EQ(m.constantMin, 0.5f);
    EXPECT_FLOAT_EQ(m.constantMax, 1.5f);
}

TEST(Trail, DropsPointsWhileMovingFadesThemAndClears) {
    RenderFixture f;
    auto& o = GameObject::Create("frog");
    auto& t = o.AddComponent<engine::TrailRenderer>();
    t.time = 0.25f;
    for (int i = 0; i < 30; ++i) {
        o.transform().SetPosition({0, static_cast<float>(i) * 0.5f, 0});
        f.Frame();
    }
    // One point a frame, and those older than 0.25 s (15 frames) are gone.
    EXPECT_GE(t.PointCount(), 14);
    EXPECT_LE(t.PointCount(), 17);
    t.emitting = false;
    for (int i = 0; i < 5; ++i) {
        o.transform().SetPosition({0, 10.0f + static_cast<float>(i), 0});
        f.Frame();
    }
    // Five frames are about 0.08 s, less than the trail time, so some points must still be there
    // for the comparison below to hold.
    int left = t.PointCount();
    for (int i = 0; i < 20; ++i) f.Frame();
    EXPECT_LT(t.PointCount(), left);
    EXPECT_EQ(t.PointCount(), 0);
    t.emitting = true;
    f.Frame();
    EXPECT_EQ(t.PointCount(), 1);
    t.Clear();
    EXPECT_EQ(t.PointCount(), 0);
}

}  // namespace
