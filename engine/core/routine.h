#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/core/coroutine.h"

namespace engine {

class Component;
struct RoutineRecord;

/// Names a started routine; stale once the routine has finished or been stopped.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = none
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// A timed routine: a C++20 coroutine owned by a component and resumed by the engine.
/// Write it as a member function returning Routine; wait with `co_await NextFrame()`,
/// `co_await WaitSeconds(1)`, `co_await OtherRoutine()` and the other awaiters below.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a Routine runs it inline as a child; the parent resumes when it finishes.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

/// A `WaitUntil` condition, kept inline in the routine's record. g++ 12 destroys the closure
/// temporaries of a `co_await` expression twice, so a closure that owns memory (a captured
/// `shared_ptr`, `string`, `function`) would be released twice: the compiler admits only a
/// closure that owns nothing and holds at most one pointer, which is to say one that captures
/// `this` (or nothing).
class RoutinePredicate {
public:
    RoutinePredicate() = default;

    template <class F>
    explicit RoutinePredicate(F f)
        : call([](const void* held) { return static_cast<bool>((*std::launder(static_cast<const F*>(held)))()); }) {
        static_assert(std::is_invocable_r_v<bool, const F&>,
                      "a WaitUntil predicate takes no arguments and returns bool");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F> &&
                          sizeof(F) <= sizeof(void*) && alignof(F) <= alignof(void*),
                      "a WaitUntil predicate may capture only `this`: inside co_await, g++ 12 destroys a "
                      "closure twice, so one that owns memory or holds more than one pointer is unsafe");
        ::new (static_cast<void*>(storage)) F(f);
    }

    explicit operator bool() const { return call != nullptr; }
    bool operator()() const { return call(storage); }

private:
    alignas(void*) unsigned char storage[sizeof(void*)] = {};
    bool (*call)(const void*) = nullptr;
};

enum class WaitKind : uint8_t { None, Frame, PhysicsStep, EndOfFrame, GameSeconds, RealSeconds, Until, Routine };

/// The scheduler's book-keeping for one started routine (and its awaited children).
struct RoutineRecord {
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;  // the innermost child, resumed next
    WaitKind kind = WaitKind::None;
    double until = 0;
    int64_t stamp = 0;  // frame, step or end-of-frame pass at which the wait began
    RoutinePredicate predicate;
    RoutineHandle awaited;
    uint32_t generation = 1;
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;

    void Wait(WaitKind k);
};

// ---- awaiters ----
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Game time: frozen while the time scale is 0.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Real time: runs while the game is paused.
struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Checked once a frame in the frame-routine pass, from the frame after the wait began; the
/// routine resumes in the pass whose check first comes out true.
struct WaitUntil {
    RoutinePredicate predicate;
    template <class F>
    explicit WaitUntil(F p) : predicate(p) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
/// Waits for a routine started elsewhere to finish or be stopped.
struct WaitRoutine {
    RoutineHandle target;
    explicit WaitRoutine(RoutineHandle t) : target(t) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Owns every running routine and resumes them at their phase of the frame.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t ActiveCount() const { return activeCount; }

    struct Clock {
        int64_t frame = 0;       // frames begun
        int64_t step = 0;        // physics steps begun
        int64_t endOfFrame = 0;  // end-of-frame passes begun
        double gameTime = 0;
        double realTime = 0;
    };
    const Clock& Now() const { return clock; }
    Clock& MutableClock() { return clock; }

    void ResumeFrame();
    void ResumePhysicsStep();
    void ResumeEndOfFrame();

private:
    RoutineRecord* Lookup(RoutineHandle handle);
    const RoutineRecord* Lookup(RoutineHandle handle) const;
    void Resume(uint32_t index);
    void Free(uint32_t index);
    void Compact();
    bool Ready(const RoutineRecord& r, WaitKind phase) const;
    template <class Pred>
    void ResumeWhere(Pred pred);

    std::deque<RoutineRecord> records;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> releasedSlots;
    std::vector<uint32_t> active;  // start order
    size_t activeCount = 0;
    bool needsCompact = false;
    Clock clock;
};

}  // namespace engine
