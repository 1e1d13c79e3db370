// Frames of running tweens and animators, with the heap allocations each frame makes.
// The counting operator new below pairs malloc with free on purpose; g++ cannot see the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace {
// Atomic because the replaced operator new serves the whole process, whichever thread allocates.
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of the process, so a frame's share can be reported.
void* operator new(std::size_t size) {
    // Relaxed order is enough: only the total matters, and no other data is published through it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a non-null pointer even for size 0; hence at least one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form has to be replaced as well, since the compiler may call either one and memory
// from malloc must go back through free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Averages over the measured iterations: 1,200 allocations in 600 iterations show as 2. Call it
// after the timing loop, with a count taken just before that loop, or set-up work is mixed in.
void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                        static_cast<double>(state.iterations()));
}

// 1,000 endless yoyo moves and 100 looping sequences of three steps each.
void BM_TweenFrame(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto& o = engine::GameObject::Create("t");
        // Durations run from 1.0 to 1.6 s (i = 9 gives 1 + 2 * 0.1 = 1.2), so the moves do not all
        // turn round on the same frame.
        engine::tween::LocalMove(o, {1, 2, 0}, 1 + i % 7 * 0.1f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 100; ++i) {
        auto& o = engine::GameObject::Create("s");
        auto seq = engine::tween::NewSequence();
        seq.Append(engine::tween::Scale(o, 2, 0.3f))
            .Join(engine::tween::LocalRotate(o, 90, 0.3f))
            .AppendInterval(0.2f)
            .AppendCallback([] {})
            .Append(engine::tween::Scale(o, 1, 0.3f));
        seq.SetLoops(-1).SetUpdate(true);
    }
    // This frame runs before the count is read, so what it allocates stays out of the average.
    engine.Frame(1.0 / 60);
    long before = g_allocations.load();
    for (auto _ : state) engine.Frame(1.0 / 60);
    ReportAllocations(state, before);
}
BENCHMARK(BM_TweenFrame);

// 500 looping animators of three tracks and one event each.
void BM_AnimatorFrame(benchmark::State& state) {
    engine::Engine engine;
    // One controller is built from the text and handed to all 500 animators, so parsing happens
    // once and outside the measured loop.
    auto controller = engine::AnimatorController::FromText(R"({
        "parameters": [{"name": "speed", "type": "float", "default": 1}],
        "clips": [{"name": "spin", "loop": true, "length": 1, "tracks": [
            {"path": "face", "property": "scale", "keys": [{"t": 0, "value": 1}, {"t": 0.5, "value": 0.2}, {"t": 1, "value": 1}]},
            {"path": "face", "property": "rotation", "keys": [{"t": 0, "value": 0}, {"t": 1, "value": 360}]},
            {"path": "face", "property": "position", "keys": [{"t": 0, "value": [0, 0]}, {"t": 1, "value": [0, 1], "ease": "out-quad"}]}],
            "events": [{"t": 0.5, "name": "Shine"}]}],
        "states": [{"name": "spin", "clip": "spin", "speedParameter": "speed"}]})",
                                                           "bench.json");
    int shines = 0;
    for (int i = 0; i < 500; ++i) {
        auto& coin = engine::GameObject::Create("coin");
        // The child's name matches the "face" path that the clip's tracks use.
        engine::GameObject::Create("face", &coin);
        auto& anim = coin.AddComponent<engine::Animator>(controller);
        // Speeds go from 0.8 to 1.2 in five steps (i = 7 gives 1.0) through the state's speed
        // parameter, which spreads the loops and their events over different frames.
        anim.SetFloat("speed", 0.8f + static_cast<float>(i % 5) * 0.1f);
        anim.RegisterEvent("Shine", [&shines] { ++shines; });
    }
    engine.Frame(1.0 / 60);
    long before = g_allocations.load();
    for (auto _ : state) engine.Frame(1.0 / 60);
    ReportAllocations(state, before);
    // Keeps the compiler from treating the event counter as unused and dropping the work behind
    // it.
    benchmark::DoNotOptimize(shines);
}
BENCHMARK(BM_AnimatorFrame);

}  // namespace

BENCHMARK_MAIN();
