/*
 * Runs coroutines that pause until a later frame, physics step, end of frame, time, condition or
 * the end of another routine. Each started routine occupies a record; an awaiter writes into it
 * what is awaited, and the pass for that phase tests it with Ready and resumes the innermost
 * coroutine. Free destroys the coroutine and raises the record's generation, so old handles stop
 * matching. Its slot is reused only after Compact.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// ---- Routine ----

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        // Ownership moves over; without this reset both objects would destroy the same coroutine.
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// Runs when one routine awaits another. The child shares the parent's record and becomes its
// current coroutine, so later waits inside the child resume the child. Returning its handle starts
// it at once.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineRecord* record = parent.promise().record;
    handle.promise().record = record;
    handle.promise().continuation = parent;
    record->current = handle;
    return handle;
}

// A finished child makes its parent current again and continues it directly. A root has no
// continuation, so control falls back to Resume, which then sees that it is done.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation) {
        promise.record->current = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so the handlers below can tell its type; after logging,
        // the program ends in either case.
        throw;
    } catch (const std::exception& e) {
        log::Error(std::string("a routine threw: ") + e.what());
    } catch (...) {
        log::Error("a routine threw an unknown exception");
    }
    std::terminate();
}

// ---- awaiters ----

void RoutineRecord::Wait(WaitKind k) {
    const auto& now = Engine::Current().Routines().Now();
    kind = k;
    // Records the counter of the phase waited for. Ready demands a larger value, so a wait begun
    // in frame 7 can end in frame 8 at the earliest.
    switch (k) {
        case WaitKind::PhysicsStep: stamp = now.step; break;
        case WaitKind::EndOfFrame: stamp = now.endOfFrame; break;
        default: stamp = now.frame; break;
    }
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().record->Wait(WaitKind::Frame); }
void NextPhysicsStep::await_suspend(Routine::Handle h) const { h.promise().record->Wait(WaitKind::PhysicsStep); }
void EndOfFrame::await_suspend(Routine::Handle h) const { h.promise().record->Wait(WaitKind::EndOfFrame); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto* r = h.promise().record;
    r->Wait(WaitKind::GameSeconds);
    // At game time 12.0, a wait of 0.5 is due at 12.5. Because of the stamp, even a suspended wait
    // of 0 seconds lasts until a later frame.
    r->until = Engine::Current().Routines().Now().gameTime + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    auto* r = h.promise().record;
    r->Wait(WaitKind::RealSeconds);
    r->until = Engine::Current().Routines().Now().realTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto* r = h.promise().record;
    r->Wait(WaitKind::Until);
    r->predicate = std::move(predicate);
}

// A target that has ended, was stopped or was never valid is not running, so the awaiting routine
// goes on without suspending.
bool WaitRoutine::await_ready() const noexcept { return !Engine::Current().Routines().IsRunning(target); }

void WaitRoutine::await_suspend(Routine::Handle h) const {
    auto* r = h.promise().record;
    r->Wait(WaitKind::Routine);
    r->awaited = target;
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records) {
        if (r.inUse && r.root) r.root.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(records.size());
        records.emplace_back();
    }
    RoutineRecord& r = records[index];
    r.owner = owner;
    r.root = root;
    r.current = root;
    r.kind = WaitKind::None;
    r.inUse = true;
    r.stopRequested = false;
    r.predicate = nullptr;
    // The coroutine keeps this address for its whole life, so records must not move its elements
    // when it grows.
    root.promise().record = &r;
    // Made before Resume, because the routine may run to its end in there, and Free would then
    // raise the generation.
    RoutineHandle handle{index, r.generation};
    active.push_back(index);
    ++activeCount;
    if (owner) ++owner->routineCount;
    // The first stretch runs right here, up to the first wait, before the caller gets its handle.
    Resume(index);
    return handle;
}

RoutineRecord* RoutineScheduler::Lookup(RoutineHandle handle) {
    if (!handle || handle.index >= records.size()) return nullptr;
    RoutineRecord& r = records[handle.index];
    return (r.inUse && r.generation == handle.generation) ? &r : nullptr;
}

const RoutineRecord* RoutineScheduler::Lookup(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Lookup(handle);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineRecord* r = Lookup(handle);
    return r && !r->stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineRecord* r = Lookup(handle);
    if (!r) return;
    // A routine that stops itself is still executing in the frame that Free would destroy, so it
    // is only flagged and Resume frees it.
    if (r->running) {
        r->stopRequested = true;  // freed when it next suspends
    } else {
        Free(handle.index);
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner || owner->routineCount == 0) return;
    // Free leaves the active list alone, so this loop stays valid while records are released.
    for (uint32_t index : active) {
        RoutineRecord& r = records[index];
        if (!r.inUse || r.owner != owner) continue;
        if (r.running) {
            r.stopRequested = true;
        } else {
            Free(index);
        }
    }
}

void RoutineScheduler::Free(uint32_t index) {
    RoutineRecord& r = records[index];
    if (!r.inUse) return;
    Routine::Handle root = r.root;
    // The record is emptied before the coroutine is destroyed at the end, so a destructor that
    // calls back into the scheduler finds this routine already gone.
    r.inUse = false;
    r.root = {};
    r.current = {};
    r.predicate = nullptr;
    ++r.generation;
    // Generation 0 is skipped when the counter wraps.
    if (r.generation == 0) r.generation = 1;
    if (r.owner) --r.owner->routineCount;
    r.owner = nullptr;
    releasedSlots.push_back(index);  // reusable after the next compaction, never mid-pass
    --activeCount;
    needsCompact = true;
    if (root) root.destroy();  // destroys awaited children with the root's frame
}

void RoutineScheduler::Resume(uint32_t index) {
    RoutineRecord& r = records[index];
    r.kind = WaitKind::None;
    r.predicate = nullptr;
    r.running = true;
    // Resumes the innermost coroutine, not the root; the record is released only when the root
    // itself is done or a stop was requested.
    r.current.resume();
    r.running = false;
    if (r.stopRequested || r.root.done()) Free(index);
}

namespace {
// Summed frame times fall a hair short of the exact value (sixty 1/60 s frames add up to less
// than 1 s), which would end every timed wait a frame late.
constexpr double WAIT_ROUNDING = 1e-6;
}  // namespace

bool RoutineScheduler::Ready(const RoutineRecord& r, WaitKind phase) const {
    if (!r.inUse || r.running || r.stopRequested) return false;
    switch (phase) {
        case WaitKind::PhysicsStep: return r.kind == WaitKind::PhysicsStep && r.stamp < clock.step;
        case WaitKind::EndOfFrame: return r.kind == WaitKind::EndOfFrame && r.stamp < clock.endOfFrame;
        default: break;
    }
    // Everything below belongs to the frame pass and needs a later frame than the one the wait
    // began in.
    if (r.stamp >= clock.frame) return false;
    switch (r.kind) {
        case WaitKind::Frame: return true;
        // With until at 1.0, a clock of 0.9999999 already passes.
        case WaitKind::GameSeconds: return clock.gameTime + WAIT_ROUNDING >= r.until;
        case WaitKind::RealSeconds: return clock.realTime + WAIT_ROUNDING >= r.until;
        case WaitKind::Until: return r.predicate && r.predicate();
        case WaitKind::Routine: return !IsRunning(r.awaited);
        default: return false;
    }
}

// Walks by index because a resumed routine may start others and grow the list. Freed entries keep
// their place until Compact, so no position shifts during the pass.
template <class Pred>
void RoutineScheduler::ResumeWhere(Pred pred) {
    // Routines started while this runs are appended and carry this pass's stamp, so they wait.
    for (size_t i = 0; i < active.size(); ++i) {
        uint32_t index = active[i];
        if (pred(records[index])) Resume(index);
    }
    Compact();
}

void RoutineScheduler::ResumeFrame() {
    ResumeWhere([this](const RoutineRecord& r) { return Ready(r, WaitKind::Frame); });
}
void RoutineScheduler::ResumePhysicsStep() {
    // Only physics waits are tested here; timed and conditional waits are left to the frame pass.
    ResumeWhere([this](const RoutineRecord& r) { return Ready(r, WaitKind::PhysicsStep); });
}
void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([this](const RoutineRecord& r) { return Ready(r, WaitKind::EndOfFrame); });
}

void RoutineScheduler::Compact() {
    if (!needsCompact) return;
    size_t out = 0;
    for (uint32_t index : active) {
        // Filters in place and keeps the order: [4, 7, 2] with 7 freed becomes [4, 2].
        if (records[index].inUse) active[out++] = index;
    }
    active.resize(out);
    // Slots become reusable only once their old entries have left the active list; otherwise an
    // index could stand there twice.
    freeSlots.insert(freeSlots.end(), releasedSlots.begin(), releasedSlots.end());
    releasedSlots.clear();
    needsCompact = false;
}

}  // namespace engine
