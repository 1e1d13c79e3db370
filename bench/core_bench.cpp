// One engine frame with 10,000 objects (a third of them updating) and 1,000 live routines.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void OnUpdate() override {
        // Scaled by the frame's time, so the turn per second does not depend on the frame rate: a
        // delta of 1/60 s adds 1.5.
        angle += 90.0f * engine::Time::DeltaTime();
        transform().SetLocalRotation(angle);
    }
};

class Ticker : public engine::Component {
public:
    int ticks = 0;
    engine::Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    engine::Routine Sleeper() {
        // Spends most frames waiting, which sets the cost of a sleeping routine beside that of
        // EveryFrame, resumed frame after frame.
        for (;;) co_await engine::WaitSeconds(0.5);
    }
};

class Idle : public engine::Component {};

void BM_FrameWithTenThousandObjects(benchmark::State& state) {
    engine::Engine engine;
    // 100 groups with 99 children each make 100 + 9,900 = 10,000 objects.
    for (int i = 0; i < 100; ++i) {
        auto& group = engine::GameObject::Create("group");
        for (int j = 0; j < 99; ++j) {
            auto& o = engine::GameObject::Create("piece", &group);
            if (j % 3 == 0) o.AddComponent<Spinner>();
            else o.AddComponent<Idle>();
            // j = 0, 10, ... 90 gives ten tickers a group, 1,000 in all; the multiples of 20 run
            // EveryFrame and the other five sleep, an even split.
            if (j % 10 == 0) {
                auto& t = o.AddComponent<Ticker>();
                t.StartRoutine(j % 20 == 0 ? t.EveryFrame() : t.Sleeper());
            }
        }
    }
    // One untimed frame comes first, so start-up work stays out of the timing and the counters are
    // read from a running scene.
    engine.Frame(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.counters["routines"] = static_cast<double>(engine.Routines().ActiveCount());
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithTenThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
