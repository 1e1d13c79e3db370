/*
 * Creates tweens and edits them through handles. A factory asks TweenSystem for a record, fills in
 * its target or accessors and its end value, and returns the handle; the start value is left to be
 * read when the tween begins, unless From or Value supplies it. Each setter looks its record up
 * again, so a handle whose tween has ended changes nothing. Sequence calls work out a time on the
 * timeline and leave the insertion to TweenSystem, which takes only tweens that have not started.
 */
#include "engine/anim/tween.h"

#include <cmath>
#include <utility>

#include "engine/anim/tween_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

using Rec = TweenSystem::Record;
using Kind = TweenSystem::Kind;
using Channel = TweenSystem::Channel;

TweenSystem* System() {
    TweenSystem* s = TweenSystem::Current();
    if (!s) log::Once("tween-no-engine", LogLevel::Error, "tween: no engine is running; the tween does nothing");
    return s;
}

// Null for a stale handle or when no engine is current. Use the pointer at once and don't keep it:
// the record is reused for another tween after this one is recycled.
Rec* Find(const Tween& t) {
    TweenSystem* s = Engine::HasCurrent() ? TweenSystem::Current() : nullptr;
    return s ? s->Get(t) : nullptr;
}

// Returns the caller's handle even when the record is gone, so the rest of a chain can still be
// called.
template <class F>
Tween& Edit(Tween& t, F&& f) {
    if (Rec* r = Find(t)) f(*r);
    return t;
}

void Store(float* dst, Vec3 v) { dst[0] = v.x, dst[1] = v.y, dst[2] = v.z; }
void Store(float* dst, Color c) { dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a; }

// `n` must match the component count of `kind`, because ApplyValue blends that many entries of
// `to`. `channel` picks the transform property that is read and written.
Tween MakeOn(GameObject& object, Kind kind, Channel channel, float duration, const float* to, int n) {
    TweenSystem* s = System();
    if (!s) return {};
    Tween t = s->Make(kind, channel, duration);
    Rec& r = *s->Get(t);
    r.target = &object;
    for (int i = 0; i < n; ++i) r.to[i] = to[i];
    return t;
}

// No target is set here, so nothing ties the tween to an object's lifetime until SetLink is
// called.
Tween MakeCustom(Kind kind, float duration, std::function<void(float*)> get, std::function<void(const float*)> set,
                 const float* to, int n) {
    TweenSystem* s = System();
    if (!s) return {};
    Tween t = s->Make(kind, Channel::Custom, duration);
    Rec& r = *s->Get(t);
    r.get = std::move(get);
    r.set = std::move(set);
    for (int i = 0; i < n; ++i) r.to[i] = to[i];
    return t;
}

}  // namespace

// ---- handle ----

bool Tween::IsActive() const { return Find(*this) != nullptr; }
bool Tween::IsPlaying() const {
    const Rec* r = Find(*this);
    return r && !r->paused;
}
float Tween::Elapsed() const {
    const Rec* r = Find(*this);
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}
float Tween::FullDuration() const {
    const Rec* r = Find(*this);
    return r ? static_cast<float>(TweenSystem::FullLength(*r)) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    return Edit(*this, [&](Rec& r) {
        r.ease = ease;
        // ApplyValue prefers a curve over the named ease, so an earlier curve has to be cleared.
        r.curve = nullptr;
    });
}
Tween& Tween::SetEase(EaseFunction curve) {
    return Edit(*this, [&](Rec& r) { r.curve = curve; });
}
Tween& Tween::SetDelay(float seconds) {
    return Edit(*this, [&](Rec& r) {
        // Goto subtracts the delay from the elapsed time; changing it after the start would make
        // the tween jump.
        if (!r.started) r.delay = std::max(0.0f, seconds);
    });
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    return Edit(*this, [&](Rec& r) {
        // Any negative count becomes -1 for endless, and 0 becomes 1.
        r.loops = loops < 0 ? -1 : std::max(1, loops);
        r.loopType = type;
    });
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    return Edit(*this, [&](Rec& r) { r.realTime = ignoreTimeScale; });
}
Tween& Tween::SetLink(GameObject* object) {
    return Edit(*this, [&](Rec& r) {
        r.link = object;
        // Kept apart from `link` because a link whose object has gone must not look like no link
        // at all.
        r.linked = object != nullptr;
    });
}

Tween& Tween::From(float value) {
    // Fills all four components, so From(0) on a vector tween starts x, y and z at 0.
    float v[4] = {value, value, value, value};
    if (Rec* r = Find(*this)) {
        for (int i = 0; i < 4; ++i) r->from[i] = v[i];
        r->hasFrom = true;
        TweenSystem::Current()->ApplyFrom(*r);
    }
    return *this;
}
Tween& Tween::From(Vec3 value) {
    if (Rec* r = Find(*this)) {
        Store(r->from, value);
        r->hasFrom = true;
        TweenSystem::Current()->ApplyFrom(*r);
    }
    return *this;
}
Tween& Tween::From(Color value) {
    if (Rec* r = Find(*this)) {
        Store(r->from, value);
        r->hasFrom = true;
        TweenSystem::Current()->ApplyFrom(*r);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> f) {
    return Edit(*this, [&](Rec& r) { r.onStart = std::move(f); });
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    return Edit(*this, [&](Rec& r) { r.onUpdate = std::move(f); });
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
    return Edit(*this, [&](Rec& r) { r.onStepComplete = std::move(f); });
}
Tween& Tween::OnComplete(std::function<void()> f) {
    return Edit(*this, [&](Rec& r) { r.onComplete = std::move(f); });
}
Tween& Tween::OnKill(std::function<void()> f) {
    return Edit(*this, [&](Rec& r) { r.onKill = std::move(f); });
}

void Tween::Pause() {
    Edit(*this, [](Rec& r) { r.paused = true; });
}
void Tween::Play() {
    Edit(*this, [](Rec& r) { r.paused = false; });
}
void Tween::Kill(bool complete) {
    // The system's Kill goes by index alone, so Find must first confirm that the generation still
    // matches.
    if (Find(*this)) TweenSystem::Current()->Kill(index, complete);
}

// ---- sequence ----

Sequence& Sequence::Append(Tween t) {
    // The current length is the start time: after a 1 s and a 2 s tween the next one begins at 3.
    if (Rec* r = Find(*this)) TweenSystem::Current()->AddChild(*this, r->duration, t, false);
    return *this;
}
Sequence& Sequence::Join(Tween t) {
    // The 0 is ignored, since AddChild takes the start of the tween added last: with A at 0 and B
    // appended at 1, a joined C also starts at 1. Callbacks in between don't count, as AddCallback
    // leaves that start alone.
    if (Find(*this)) TweenSystem::Current()->AddChild(*this, 0, t, true);
    return *this;
}
Sequence& Sequence::Insert(float seconds, Tween t) {
    if (Find(*this)) TweenSystem::Current()->AddChild(*this, std::max(0.0f, seconds), t, false);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Adds no child; the longer timeline alone makes the next Append start later.
    if (Rec* r = Find(*this); r && !r->started) r->duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Rec* r = Find(*this)) TweenSystem::Current()->AddCallback(*this, r->duration, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (Find(*this)) TweenSystem::Current()->AddCallback(*this, std::max(0.0f, seconds), std::move(callback));
    return *this;
}
float Sequence::Duration() const {
    const Rec* r = Find(*this);
    return r ? r->duration : 0.0f;
}

// ---- factories ----

namespace tween {

Tween Move(GameObject& object, Vec3 world, float duration) {
    float to[3] = {world.x, world.y, world.z};
    return MakeOn(object, Kind::Vec3, Channel::Position, duration, to, 3);
}
Tween LocalMove(GameObject& object, Vec3 local, float duration) {
    float to[3] = {local.x, local.y, local.z};
    return MakeOn(object, Kind::Vec3, Channel::LocalPosition, duration, to, 3);
}
Tween AnchorMove(RectTransform& rect, Vec2 to, float duration) {
    RectTransform* target = &rect;
    auto get = [target] { return Vec3{target->AnchoredPosition(), 0}; };
    auto set = [target](Vec3 p) { target->SetAnchoredPosition(p.XY()); };
    // The accessors hold a plain pointer to the rect; the link stops their use once its object is
    // destroyed.
    return To(get, set, Vec3{to, 0}, duration).SetLink(&rect.Object());
}
Tween Scale(GameObject& object, Vec3 scale, float duration) {
    float to[3] = {scale.x, scale.y, scale.z};
    return MakeOn(object, Kind::Vec3, Channel::LocalScale, duration, to, 3);
}
Tween Scale(GameObject& object, float uniform, float duration) {
    return Scale(object, Vec3{uniform, uniform, uniform}, duration);
}
Tween Rotate(GameObject& object, float worldDegrees, float duration) {
    return MakeOn(object, Kind::Float, Channel::Rotation, duration, &worldDegrees, 1);
}
Tween LocalRotate(GameObject& object, float degrees, float duration) {
    return MakeOn(object, Kind::Float, Channel::LocalRotation, duration, &degrees, 1);
}
Tween PunchRotation(GameObject& object, float strength, float duration, int oscillations, float elasticity) {
    // ApplyValue swings by `punchStrength` around the start angle and doesn't read `to` for this
    // channel.
    Tween t = MakeOn(object, Kind::Float, Channel::Punch, duration, &strength, 1);
    if (Rec* r = Find(t)) {
        r->punchStrength = strength;
        r->oscillations = std::max(1, oscillations);
        r->elasticity = mathf::Clamp01(elasticity);
    }
    return t;
}

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    // An empty getter yields 0 here, while the vector and color versions leave the start value as
    // it was.
    return MakeCustom(
        Kind::Float, duration, [g = std::move(get)](float* o) { o[0] = g ? g() : 0.0f; },
        [s = std::move(set)](const float* v) {
            if (s) s(v[0]);
        },
        &end, 1);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    float to[3];
    Store(to, end);
    return MakeCustom(
        Kind::Vec3, duration,
        [g = std::move(get)](float* o) {
            if (g) Store(o, g());
        },
        [s = std::move(set)](const float* v) {
            if (s) s({v[0], v[1], v[2]});
        },
        to, 3);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    float to[4];
    Store(to, end);
    return MakeCustom(
        Kind::Color, duration,
        [g = std::move(get)](float* o) {
            if (g) Store(o, g());
        },
        [s = std::move(set)](const float* v) {
            if (s) s({v[0], v[1], v[2], v[3]});
        },
        to, 4);
}
Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    float to = static_cast<float>(end);
    return MakeCustom(
        Kind::Int, duration, [g = std::move(get)](float* o) { o[0] = g ? static_cast<float>(g()) : 0.0f; },
        [s = std::move(set)](const float* v) {
            // The blend runs in floats and rounds on output, with halfway cases going away from
            // zero: 2.5 is reported as 3.
            if (s) s(static_cast<int>(std::lround(v[0])));
        },
        &to, 1);
}
Tween Value(float from, float to, float duration, std::function<void(float)> update) {
    Tween t = MakeCustom(
        Kind::Float, duration, nullptr,
        [s = std::move(update)](const float* v) {
            if (s) s(v[0]);
        },
        &to, 1);
    // With no getter, the start value must come from here. Unlike From, this doesn't call `update`
    // at once; the first report comes when the tween plays.
    if (Rec* r = Find(t)) {
        r->from[0] = from;
        r->hasFrom = true;
    }
    return t;
}

Sequence NewSequence() {
    TweenSystem* s = System();
    return s ? s->MakeSequence() : Sequence{};
}

// Counts tweens that play on their own; a tween inside a sequence goes when its sequence is
// killed.
int Kill(GameObject& object, bool complete) {
    TweenSystem* s = Engine::HasCurrent() ? TweenSystem::Current() : nullptr;
    return s ? s->KillLinked(object, complete) : 0;
}
void KillAll(bool complete) {
    if (TweenSystem* s = Engine::HasCurrent() ? TweenSystem::Current() : nullptr) s->KillEverything(complete);
}
int PlayingCount() {
    TweenSystem* s = Engine::HasCurrent() ? TweenSystem::Current() : nullptr;
    return s ? s->PlayingCount() : 0;
}

}  // namespace tween

}  // namespace engine
