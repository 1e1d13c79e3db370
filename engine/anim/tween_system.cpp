/*
 * Advances tweens and timelines. Each frame Run steps the tweens that play on their own; Update
 * adds the time and Goto turns it into a loop number and a position within the loop, from which a
 * plain tween writes its eased value and a sequence moves its children through Goto again.
 * Callbacks may make or kill tweens in the middle of this, so a kill only marks the record, and
 * Flush recycles it once `busy` is back to 0. Records are reached by index, with a generation that
 * changes on recycling to expose old handles.
 */
#include "engine/anim/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace {

// Bounds the work of one update when a huge step crosses many loops at once.
constexpr int MAX_LOOPS_PER_UPDATE = 1000;

bool Backward(const TweenSystem::Record& r, int loop) { return r.loopType == LoopType::Yoyo && loop % 2 == 1; }

int ComponentsOf(TweenSystem::Kind kind) {
    switch (kind) {
        case TweenSystem::Kind::Vec3: return 3;
        case TweenSystem::Kind::Color: return 4;
        default: return 1;
    }
}

// Decaying swings: `oscillations` half-waves, backswings scaled by the elasticity.
float PunchOffset(const TweenSystem::Record& r, float e) {
    // The factor 1 - e brings the swing to rest at the start angle. With 2 oscillations, e = 0.25
    // gives a wave of 1 and an offset of 0.75 * strength; e = 0.75 gives a wave of -1 and an
    // offset of -0.25 * strength * elasticity.
    float wave = std::sin(e * PI * static_cast<float>(r.oscillations));
    if (wave < 0) wave *= r.elasticity;
    return r.punchStrength * wave * (1 - e);
}

}  // namespace

TweenSystem::~TweenSystem() = default;

// ---- records ----

Tween TweenSystem::Make(Kind kind, Channel channel, float duration) {
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        if (records.empty()) records.push_back(std::make_unique<Record>());  // slot 0 means none
        index = static_cast<uint32_t>(records.size());
        records.push_back(std::make_unique<Record>());
    }
    Record& r = *records[index];
    auto kids = std::move(r.children);  // keep the capacity of a reused timeline
    kids.clear();
    // Recycle has already advanced the generation, and the reset below must not undo that, or old
    // handles would match the new tween.
    uint32_t generation = r.generation;
    r = Record{};
    r.children = std::move(kids);
    r.generation = generation;
    r.inUse = true;
    r.kind = kind;
    r.channel = channel;
    r.duration = std::max(0.0f, duration);
    playing.push_back(index);
    return {index, generation};
}

Sequence TweenSystem::MakeSequence() {
    Tween t = Make(Kind::Sequence, Channel::Custom, 0);
    Sequence s;
    s.index = t.index;
    s.generation = t.generation;
    return s;
}

TweenSystem::Record* TweenSystem::Get(const Tween& t) {
    if (t.generation == 0 || t.index == 0 || t.index >= records.size()) return nullptr;
    Record& r = *records[t.index];
    return r.inUse && !r.killed && r.generation == t.generation ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Get(const Tween& t) const { return const_cast<TweenSystem*>(this)->Get(t); }

// A 0.5 s delay, 2 s duration and 3 loops give 6.5. The -1 marks an endless tween and can't be
// compared with a time as it stands.
double TweenSystem::FullLength(const Record& r) {
    if (r.loops < 0) return -1;
    return r.delay + static_cast<double>(r.duration) * r.loops;
}

namespace {
// Marked for destruction counts as gone: the object is only kept until the frame ends.
bool Alive(const Ref<GameObject>& ref) {
    GameObject* o = ref.Get();
    return o && !o->IsDestroyed();
}
}  // namespace

bool TweenSystem::LinkAlive(const Record& r) const {
    if (r.linked && !Alive(r.link)) return false;
    return r.channel == Channel::Custom || Alive(r.target);
}

// The callback may kill its own tween, so callers that go on must check `killed` afterwards.
void TweenSystem::Fire(uint32_t index, std::function<void()> Record::*callback) {
    Record& r = At(index);
    if (r.killed) return;
    // Recycling waits while busy, so the function stays alive while it runs.
    if (auto& fn = r.*callback) fn();
}

// ---- values ----

void TweenSystem::Read(Record& r, float* out) {
    // Not tested for null: outside the Custom channel, callers must have checked LinkAlive, as
    // Goto and ApplyFrom do.
    GameObject* o = r.target.Get();
    switch (r.channel) {
        case Channel::Custom:
            if (r.get) r.get(out);
            return;
        case Channel::Position: {
            Vec3 p = o->transform().Position();
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            return;
        }
        case Channel::LocalPosition: {
            Vec3 p = o->transform().LocalPosition();
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            return;
        }
        case Channel::LocalScale: {
            Vec3 s = o->transform().LocalScale();
            out[0] = s.x, out[1] = s.y, out[2] = s.z;
            return;
        }
        case Channel::Rotation: out[0] = o->transform().Rotation(); return;
        case Channel::LocalRotation:
        case Channel::Punch: out[0] = o->transform().LocalRotation(); return;
    }
}

void TweenSystem::Write(Record& r, const float* v) {
    GameObject* o = r.target.Get();
    switch (r.channel) {
        case Channel::Custom:
            if (r.set) r.set(v);
            return;
        case Channel::Position: o->transform().SetPosition({v[0], v[1], v[2]}); return;
        case Channel::LocalPosition: o->transform().SetLocalPosition({v[0], v[1], v[2]}); return;
        case Channel::LocalScale: o->transform().SetLocalScale({v[0], v[1], v[2]}); return;
        case Channel::Rotation: o->transform().SetRotation(v[0]); return;
        case Channel::LocalRotation:
        case Channel::Punch: o->transform().SetLocalRotation(v[0]); return;
    }
}

void TweenSystem::ApplyFrom(Record& r) {
    if (LinkAlive(r)) Write(r, r.from);
}

void TweenSystem::ApplyValue(Record& r, int loop, double local) {
    float p = r.duration > 0 ? static_cast<float>(local / r.duration) : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve. From 10 to 20 over 2 s, 0.5
    // s into loop 1: p goes from 0.25 to 0.75, and a linear ease writes 17.5.
    if (Backward(r, loop)) p = 1 - p;
    float e = r.curve ? r.curve(p) : Evaluate(r.ease, p);
    float v[4] = {};
    if (r.channel == Channel::Punch) {
        v[0] = r.from[0] + PunchOffset(r, e);
    } else {
        for (int k = 0; k < ComponentsOf(r.kind); ++k) v[k] = r.from[k] + (r.to[k] - r.from[k]) * e;
    }
    Write(r, v);
}

// ---- playing ----

bool TweenSystem::Begin(uint32_t index) {
    Record& r = At(index);
    r.started = true;
    // Read only now, after the delay, so the tween leaves from wherever its target has got to.
    // Later loops reuse this value.
    if (r.kind != Kind::Sequence && !r.hasFrom) Read(r, r.from);
    Fire(index, &Record::onStart);
    return !r.killed;
}

void TweenSystem::Goto(uint32_t index, double /*prev*/, double t) {
    Record& r = At(index);
    if (r.killed || !LinkAlive(r)) return;
    if (t < r.delay) {
        if (!r.started) return;
        t = r.delay;  // played back past its start: show the start
    }
    if (!r.started && !Begin(index)) return;
    double active = t - r.delay;
    double full = static_cast<double>(r.duration) * r.loops;
    bool done = r.loops >= 0 && active >= full;
    int loop = 0;
    double local = 0;
    if (r.duration <= 0) {
        loop = std::max(0, r.loops - 1);
    } else if (done) {
        // Pinned to the last loop: at 6 s with 3 loops of 2 s, the division below would give loop
        // 3, but the last one is loop 2.
        loop = r.loops - 1;
        local = r.duration;
    } else {
        loop = static_cast<int>(std::floor(active / r.duration));
        local = active - loop * static_cast<double>(r.duration);
    }
    if (r.kind == Kind::Sequence) {
        GotoSequence(index, loop, r.duration <= 0 ? 0 : local);
    } else {
        // One onStepComplete per loop boundary crossed in this step. `loop` stops at the last
        // loop, so the final end fires none; that is left to onComplete. Past the guard, the
        // remaining steps are dropped.
        for (int guard = 0; r.currentLoop < loop && guard < MAX_LOOPS_PER_UPDATE; ++guard) {
            ++r.currentLoop;
            Fire(index, &Record::onStepComplete);
            if (r.killed) return;
        }
        r.currentLoop = loop;
        ApplyValue(r, loop, local);
    }
    Fire(index, &Record::onUpdate);
}

void TweenSystem::ResetPass(Record& r) {
    // Leaves `started` alone: children keep the start values read in the first pass and don't fire
    // onStart again.
    for (auto& c : r.children) c.passDone = false;
}

void TweenSystem::GotoSequence(uint32_t index, int loop, double local) {
    Record& r = At(index);
    for (int guard = 0; r.currentLoop < loop && guard < MAX_LOOPS_PER_UPDATE; ++guard) {
        // Finish the pass under way first, so children reach their ends and callbacks near the end
        // fire before the step is reported.
        ChildrenPass(index, r.seqPosition, Backward(r, r.currentLoop) ? 0.0 : r.duration);
        if (r.killed) return;
        ++r.currentLoop;
        Fire(index, &Record::onStepComplete);
        if (r.killed) return;
        ResetPass(r);
        if (r.loopType == LoopType::Yoyo) {
            // The next pass sets out from the turning point itself. As ChildrenPass leaves out the
            // position it departs from, a callback there doesn't fire twice.
            r.seqPosition = Backward(r, r.currentLoop) ? r.duration : 0.0;
        } else {
            r.seqPosition = -1;  // a fresh pass: callbacks at 0 fire again
        }
    }
    r.currentLoop = loop;
    double position = Backward(r, loop) ? r.duration - local : local;
    ChildrenPass(index, r.seqPosition, position);
    if (!r.killed) r.seqPosition = position;
}

void TweenSystem::ChildrenPass(uint32_t index, double a, double b) {
    Record& r = At(index);
    size_t n = r.children.size();  // a started timeline takes no new children
    // Forward covers a < start <= b, so a callback at 1.0 fires on the step from 0.9 to 1.0 and
    // not on the next one, which departs from 1.0.
    if (b >= a) {
        for (size_t i = 0; i < n && !r.killed; ++i) {
            Child& c = r.children[i];
            if (c.record == 0) {
                if (a < c.start && c.start <= b && c.callback) c.callback();
                continue;
            }
            double cb = b - c.start;
            // A finished child is left alone for the rest of the pass, so it doesn't overwrite a
            // later child that moves the same property.
            if (cb < 0 || c.passDone) continue;
            double full = FullLength(At(c.record));
            Goto(c.record, a - c.start, std::min(cb, full));
            if (cb >= full) {
                c.passDone = true;
                if (LinkAlive(At(c.record))) Fire(c.record, &Record::onComplete);
            }
        }
    } else {
        // Walks from last to first, so where children share a property, the earlier one writes
        // last.
        for (size_t i = n; i-- > 0 && !r.killed;) {
            Child& c = r.children[i];
            if (c.record == 0) {
                if (b <= c.start && c.start < a && c.callback) c.callback();
                continue;
            }
            double ca = a - c.start, cb = b - c.start;
            // Skips children that lie wholly after the old position or wholly before the new one.
            if (ca < 0 || cb > FullLength(At(c.record))) continue;
            Goto(c.record, ca, std::max(cb, 0.0));
        }
    }
}

void TweenSystem::Update(uint32_t index, double dt) {
    Record& r = At(index);
    if (r.killed || r.paused) return;
    if (!LinkAlive(r)) {
        // Its object is gone, and with it whatever the callbacks would touch: end silently.
        r.killed = true;
        pendingRecycle.push_back(index);
        return;
    }
    double prev = r.elapsed;
    r.elapsed += dt;
    Goto(index, prev, r.elapsed);
    if (r.killed) return;
    double full = FullLength(r);
    if (r.started && full >= 0 && r.elapsed >= full) {
        Fire(index, &Record::onComplete);
        // Fires onKill and queues the record; does nothing if onComplete has already killed the
        // tween.
        Kill(index, false);
    }
}

void TweenSystem::Run() {
    float scaled = OwnerEngine().Clock().deltaTime;
    float real = OwnerEngine().Clock().unscaledDeltaTime;
    // While this is raised, Flush does nothing, so kills from callbacks neither shift `playing`
    // under this loop nor free a record in use.
    ++busy;
    size_t n = playing.size();  // tweens made during the pass start next frame
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = playing[i];
        Record& r = At(index);
        if (!r.inUse || r.killed || r.nested) continue;
        Update(index, r.realTime ? real : scaled);
    }
    --busy;
    Flush();
}

// ---- ending ----

void TweenSystem::Kill(uint32_t index, bool complete) {
    Record& r = At(index);
    // `completing` stops callbacks fired during the jump to the end from killing the tween a
    // second time.
    if (!r.inUse || r.killed || r.completing) return;
    if (r.nested) {
        log::Once("tween-kill-nested", LogLevel::Warning,
                  "tween: a tween inside a sequence cannot be killed alone; kill its sequence");
        return;
    }
    ++busy;
    if (complete && LinkAlive(r)) {
        r.completing = true;
        // With `currentLoop` at 3 this makes 4 loops, so the length ends exactly where the current
        // loop does.
        if (r.loops < 0) r.loops = r.currentLoop + 1;  // endless: end the loop under way
        double full = FullLength(r);
        if (r.elapsed < full || !r.started) {
            double prev = r.elapsed;
            r.elapsed = full;
            Goto(index, prev, full);
        }
        Fire(index, &Record::onComplete);
    }
    // Comes before `killed` is set, because Fire skips killed records.
    Fire(index, &Record::onKill);
    r.killed = true;
    pendingRecycle.push_back(index);
    --busy;
    Flush();
}

void TweenSystem::Recycle(uint32_t index) {
    Record& r = At(index);
    if (!r.inUse) return;
    for (auto& c : r.children) {
        if (c.record != 0) Recycle(c.record);
    }
    r.children.clear();
    r.inUse = false;
    r.killed = true;
    r.get = nullptr;
    r.set = nullptr;
    r.onStart = r.onUpdate = r.onStepComplete = r.onComplete = r.onKill = nullptr;
    // Invalidates the handles still held outside. 0 is skipped when the counter wraps, since it
    // means no tween.
    if (++r.generation == 0) r.generation = 1;
    freeList.push_back(index);
}

void TweenSystem::Flush() {
    if (busy > 0 || pendingRecycle.empty()) return;
    // An index leaves the list in the same flush that frees it; otherwise a new tween reusing that
    // slot would be listed twice and step twice per frame. Tweens moved into a sequence are
    // dropped here too.
    std::erase_if(playing, [this](uint32_t i) {
        const Record& r = At(i);
        return !r.inUse || r.killed || r.nested;
    });
    // Recycling may run no callbacks, so nothing can be added meanwhile.
    for (uint32_t i : pendingRecycle) Recycle(i);
    pendingRecycle.clear();
}

int TweenSystem::KillLinked(const GameObject& object, bool complete) {
    int killed = 0;
    size_t n = playing.size();
    // Holds back Flush so the positions below stay valid; tweens made by callbacks lie past `n`
    // and survive.
    ++busy;
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = playing[i];
        Record& r = At(index);
        if (!r.inUse || r.killed || r.nested) continue;
        if (r.link.Get() == &object || r.target.Get() == &object) {
            Kill(index, complete);
            ++killed;
        }
    }
    --busy;
    Flush();
    return killed;
}

void TweenSystem::KillEverything(bool complete) {
    ++busy;
    size_t n = playing.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = playing[i];
        if (At(index).inUse && !At(index).nested) Kill(index, complete);
    }
    --busy;
    Flush();
}

int TweenSystem::PlayingCount() const {
    int count = 0;
    for (uint32_t i : playing) {
        const Record& r = *records[i];
        if (r.inUse && !r.killed && !r.nested) ++count;
    }
    return count;
}

// ---- timelines ----

void TweenSystem::AddChild(const Sequence& seq, double start, Tween tween, bool join) {
    Record* s = Get(seq);
    Record* c = Get(tween);
    if (!s || !c) return;
    if (s->started || c->started || c->nested || c == s) {
        log::Once("tween-seq-add", LogLevel::Warning,
                  "tween: only a fresh tween can go into a sequence that has not started");
        return;
    }
    if (c->loops < 0) {
        log::Once("tween-seq-endless", LogLevel::Warning, "tween: an endless tween inside a sequence plays one loop");
        c->loops = 1;
    }
    if (join) start = s->lastStart;
    c->nested = true;
    s->lastStart = start;
    // FullLength includes the child's delay and loops: one at 1 s with 0.5 s delay and 2 s
    // duration takes the timeline to at least 3.5 s.
    s->duration = std::max(s->duration, static_cast<float>(start + FullLength(*c)));
    Child child;
    child.record = tween.index;
    child.start = start;
    // Keeps the list sorted by start, which ChildrenPass needs to play in time order; equal starts
    // keep the order they were added in.
    auto at = std::upper_bound(s->children.begin(), s->children.end(), start,
                               [](double v, const Child& k) { return v < k.start; });
    s->children.insert(at, std::move(child));
}

void TweenSystem::AddCallback(const Sequence& seq, double start, std::function<void()> callback) {
    Record* s = Get(seq);
    if (!s) return;
    if (s->started) {
        log::Once("tween-seq-add", LogLevel::Warning,
                  "tween: only a fresh tween can go into a sequence that has not started");
        return;
    }
    s->duration = std::max(s->duration, static_cast<float>(start));
    Child child;
    // `record` is left unset, which is how ChildrenPass tells a callback from a tween.
    child.start = start;
    child.callback = std::move(callback);
    auto at = std::upper_bound(s->children.begin(), s->children.end(), start,
                               [](double v, const Child& k) { return v < k.start; });
    s->children.insert(at, std::move(child));
}

}  // namespace engine
