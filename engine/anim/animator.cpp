/*
 * Plays a controller's clips on an object and its children, moving between states and posing the
 * tracked properties. Advance does one step: it takes waiting triggers, moves the time on, samples
 * the tracks, fires the events passed, and then tries transitions again with exit times counted.
 * States are entered through Enter, whether from set-up, enabling, Play or a transition. Enter and
 * SetController raise `serial`, and the code that runs event operations compares it to notice that
 * the state changed beneath it.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animator_system.h"
#include "engine/anim/visual_binding.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

// Bounds the event work of one frame when a huge step crosses many loops of a short clip.
constexpr int MAX_LOOPS_PER_ADVANCE = 64;

// CurrentStateName returns a reference, so the empty name has to outlive the call.
const std::string& NoState() {
    static const std::string none;
    return none;
}

// The message serves as its own key, so a problem met again on every frame is logged once.
void Warn(const AnimatorController& c, const std::string& problem) {
    std::string message = "anim: " + c.Source() + ": " + problem;
    log::Once(message, LogLevel::Warning, message);
}

}  // namespace

Animator::~Animator() {
    // OnDisable clears `system`, so an animator already disabled is not removed a second time.
    if (system) system->Remove(systemSlot);
}

// ---- set-up ----

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    values.clear();
    bindings.clear();
    state = -1;
    // Raised even when the new controller is null, so that an Advance or FireEvents in progress
    // sees the swap and stops using the old state.
    ++serial;
    if (!controller) return;
    // `values` runs parallel to the controller's parameters, one index for both. Triggers start at
    // 0, meaning not set.
    for (const auto& p : controller->parameters)
        values.push_back(p.type == AnimParameter::Type::Float ? p.defaultValue : 0);
    // An inactive animator stays without a state until OnEnable enters the default one.
    if (IsActiveAndEnabled()) Enter(controller->defaultState, 0);
}

// A failed load still replaces the controller, with null, and leaves the animator without a state.
bool Animator::LoadController(const nlohmann::json& json, std::string_view source) {
    auto c = AnimatorController::FromJson(json, source);
    SetController(c);
    return c != nullptr;
}

// Several operations may share a name; Fire runs them in the order they were registered.
void Animator::RegisterEvent(std::string name, std::function<void()> operation, Component* caller) {
    // Each handler has its own allocation, so the one being run stays in place if its operation
    // registers another and the vector grows.
    auto h = std::make_unique<Handler>();
    h->name = std::move(name);
    h->operation = std::move(operation);
    h->owner = caller;
    // Kept apart from the reference so that Fire can tell a handler that never had an owner, which
    // runs, from one whose owner is gone, which is skipped.
    h->hasOwner = caller != nullptr;
    handlers.push_back(std::move(h));
}

void Animator::OnEnable() {
    system = &AnimatorSystem::Of(Engine::Current());
    systemSlot = system->Add(this);
    // Shown again, it starts over from its default state; its floats are kept.
    if (!controller) return;
    // Triggers are cleared so that one left over from before cannot cause a transition as soon as
    // the object is shown.
    for (size_t i = 0; i < values.size(); ++i) {
        if (controller->parameters[i].type == AnimParameter::Type::Trigger) values[i] = 0;
    }
    Enter(controller->defaultState, 0);
}

void Animator::OnDisable() {
    if (system) system->Remove(systemSlot);
    system = nullptr;
    systemSlot = -1;
}

// ---- parameters ----

int Animator::Parameter(std::string_view name, AnimParameter::Type type) const {
    // Having no controller is not reported; a missing name or a parameter of the wrong type is.
    // Callers take -1 to mean "do nothing".
    if (!controller) return -1;
    int p = controller->FindParameter(name);
    if (p < 0 || controller->parameters[p].type != type) {
        Warn(*controller, std::string("no ") + (type == AnimParameter::Type::Trigger ? "trigger" : "float") +
                              " parameter \"" + std::string(name) + "\"");
        return -1;
    }
    return p;
}

void Animator::SetTrigger(std::string_view name) {
    if (int p = Parameter(name, AnimParameter::Type::Trigger); p >= 0) values[p] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int p = Parameter(name, AnimParameter::Type::Trigger); p >= 0) values[p] = 0;
}
// Unlike the setters, the two getters give no warning for an unknown name or wrong type; they
// answer false or 0.
bool Animator::IsTriggerSet(std::string_view name) const {
    int p = controller ? controller->FindParameter(name) : -1;
    return p >= 0 && values[p] != 0 && controller->parameters[p].type == AnimParameter::Type::Trigger;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int p = Parameter(name, AnimParameter::Type::Float); p >= 0) values[p] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int p = controller ? controller->FindParameter(name) : -1;
    return p >= 0 && controller->parameters[p].type == AnimParameter::Type::Float ? values[p] : 0.0f;
}

// ---- state ----

const AnimClip* Animator::Clip() const {
    if (!controller || state < 0) return nullptr;
    int c = controller->states[state].clip;
    return c >= 0 ? &controller->clips[c] : nullptr;
}

const std::string& Animator::CurrentStateName() const {
    return controller && state >= 0 ? controller->states[state].name : NoState();
}

// The result is not wrapped, so it also counts passes: 5 seconds into a 2-second clip gives 2.5. A
// state without a clip is treated as one second long.
float Animator::NormalizedTime() const {
    if (state < 0) return 0;
    const AnimClip* clip = Clip();
    return static_cast<float>(time / (clip ? clip->length : 1.0f));
}

// Needs a controller and a valid state, which Advance checks first. A state speed of 1.5 with a
// parameter value of 2 gives 3.
float Animator::StateSpeed() const {
    const AnimState& s = controller->states[state];
    return s.speed * (s.speedParameter >= 0 ? values[s.speedParameter] : 1.0f);
}

void Animator::Play(std::string_view name, float normalizedTime) {
    if (!controller) return;
    int s = controller->FindState(name);
    if (s < 0) {
        Warn(*controller, "no state \"" + std::string(name) + "\" to play");
        return;
    }
    Enter(s, normalizedTime);
}

void Animator::Enter(int s, float normalizedTime) {
    state = s;
    const AnimClip* clip = Clip();
    time = normalizedTime * (clip ? clip->length : 1.0f);
    // Events fire when they lie after the mark, so -1 lets one at time 0 through. Starting a
    // 2-second clip at 0.5 sets the mark to 1, and events up to and including that second are
    // skipped.
    eventMark = normalizedTime <= 0 ? -1.0 : time;  // events at 0 belong to the first pass
    ++serial;
    BindTracks();
    // The new pose shows at once. Missing children are not reported here; the next sampling from
    // Advance does that.
    Sample(false);
}

// The first transition in the list that fits wins, and at most one is taken per call. A negative
// `from` matches any state, though it re-enters the current one only with `toSelf`. Those without
// a trigger wait for the call that counts exit times.
bool Animator::TakeTransition(bool exitTimesToo) {
    for (const auto& t : controller->transitions) {
        if (t.from >= 0 && t.from != state) continue;
        if (t.from < 0 && t.to == state && !t.toSelf) continue;
        if (t.trigger < 0 && !exitTimesToo) continue;
        if (t.trigger >= 0 && values[t.trigger] == 0) continue;
        // An exit time is a share of the clip: 0.9 on a 2-second clip opens at 1.8 seconds. A
        // trigger that comes earlier stays set until then.
        if (t.exitTime >= 0 && (!exitTimesToo || NormalizedTime() < t.exitTime)) continue;
        if (t.trigger >= 0) values[t.trigger] = 0;
        Enter(t.to, 0);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (!controller || state < 0) return;
    TakeTransition(false);
    // Taken after the first transition, so that only changes made during sampling or by event
    // operations count as interruptions.
    uint32_t mark = serial;
    time += static_cast<double>(seconds) * speed * StateSpeed();
    // Out of sight only the posing is skipped; time, events and transitions go on. A negative
    // margin turns this saving off.
    if (cullMargin < 0 || InSight()) Sample(true);
    FireEvents(eventMark, time);
    // Enter has already set the mark for the new state. Overwriting it with the time would lose
    // that state's events at 0.
    if (serial != mark || !controller) return;  // an event moved the animator on
    eventMark = time;
    TakeTransition(true);
}

bool Animator::InSight() const {
    std::optional<Rect> seen = system ? system->View() : std::nullopt;
    if (!system) {
        if (Camera* camera = Camera::Main()) seen = camera->ViewRect();
    }
    if (!seen) return true;  // no camera to judge by: pose as ever
    bool moved = !placeKnown;
    // A moved parent moves this object too, so the whole chain is checked before the stored
    // position is used again.
    for (const GameObject* o = &Object(); o && !moved; o = o->Parent()) moved = o->transform().ChangedAt() > placeStamp;
    if (moved) {
        place = transform().Position().XY();
        placeStamp = Transform::Changes();
        placeKnown = true;
    }
    const Vec2 at = place;
    // Only the object's own position is tested, so the margin must allow for the size of what it
    // shows. A view from -5.4 with width 10.8 and margin 1 accepts x from -6.4 to 6.4.
    return at.x >= seen->x - cullMargin && at.x <= seen->x + seen->width + cullMargin && at.y >= seen->y - cullMargin &&
           at.y <= seen->y + seen->height + cullMargin;
}

// ---- events ----

void Animator::FireEvents(double from, double to) {
    const AnimClip* clip = Clip();
    if (!clip || clip->events.empty() || to <= from) return;
    auto keep = controller;  // an operation may replace the controller that holds the names
    uint32_t mark = serial;
    double len = clip->length;
    int first = 0, last = 0;
    if (clip->loop) {
        // Passes are numbered from 0. Going from 1.5 to 4.5 in a 2-second loop checks passes 0 to
        // 2, and an event at 1 falls at 1, 3 and 5, so it fires once, at 3.
        first = from < 0 ? 0 : static_cast<int>(std::floor(from / len));
        last = static_cast<int>(std::floor(to / len));
        first = std::max(first, last - MAX_LOOPS_PER_ADVANCE);
    }
    for (int k = first; k <= last; ++k) {
        for (size_t i = 0; i < clip->events.size(); ++i) {
            double at = k * len + clip->events[i].time;
            if (from < at && at <= to) Fire(clip->events[i].name);
            // The operation changed the state or controller, so the clip and times held here no
            // longer apply.
            if (serial != mark) return;
        }
    }
}

void Animator::Fire(const std::string& name) {
    bool handled = false;
    for (size_t i = 0; i < handlers.size(); ++i) {  // an operation may register more
        Handler& h = *handlers[i];
        if (h.name != name) continue;
        handled = true;
        // An event whose owner is gone still counts as handled, so it gives no warning.
        if (h.hasOwner && !h.owner.Get()) continue;
        h.operation();
    }
    if (!handled && controller) {
        Warn(*controller, "event \"" + name + "\" has no operation on \"" + Object().Name() + "\"");
    }
}

// ---- tracks ----

void Animator::BindTracks() {
    // Fresh bindings forget the found children, keys and last values, so the first sampling of a
    // state writes every track it can resolve.
    bindings.clear();
    if (const AnimClip* clip = Clip()) bindings.resize(clip->tracks.size());
}

// A binding that fails stays unresolved and is tried again at each sampling, so a child added
// later is picked up. An empty path means the animator's own object.
void Animator::Resolve(const AnimTrack& track, Binding& b, bool report) {
    GameObject* o = track.path.empty() ? &Object() : Object().Find(track.path);
    if (!o) {
        if (report) {
            Warn(*controller,
                 "clip \"" + Clip()->name + "\": no child \"" + track.path + "\" under \"" + Object().Name() + "\"");
        }
        return;
    }
    if (track.property == TrackProperty::Alpha || track.property == TrackProperty::Color ||
        track.property == TrackProperty::Sprite) {
        Component* c = nullptr;
        b.binding = FindVisualBinding(*o, c);
        b.visual = c;
        if (!b.binding || (track.property == TrackProperty::Sprite && !b.binding->setSprite)) {
            if (report) {
                Warn(*controller, "clip \"" + Clip()->name + "\": \"" + o->Name() + "\" has nothing to show a " +
                                      (track.property == TrackProperty::Sprite ? "sprite" : "colour"));
            }
            b.binding = nullptr;
            return;
        }
    }
    b.object = o;
    b.resolved = true;
}

void Animator::Sample(bool report) {
    const AnimClip* clip = Clip();
    if (!clip) return;
    // Within the first pass (the usual case) no division is needed to wrap a looping clip.
    double length = clip->length;
    // At time 5 in a 2-second loop this gives 5 - 2 × 2 = 1. A clip that does not loop holds its
    // end instead.
    double wrapped = time < length ? time : time - std::floor(time / length) * length;
    float local = clip->loop ? static_cast<float>(wrapped) : static_cast<float>(std::min(time, length));
    for (size_t i = 0; i < clip->tracks.size() && i < bindings.size(); ++i) {
        if (!bindings[i].resolved) Resolve(clip->tracks[i], bindings[i], report);
        if (bindings[i].resolved) ApplyTrack(clip->tracks[i], bindings[i], local);
    }
}

void Animator::ApplyTrack(const AnimTrack& track, Binding& b, float t) {
    GameObject* o = b.object.Get();
    if (!o) return;
    const auto& keys = track.keys;
    // Time mostly moves on a little: the search starts from the key found last time.
    size_t i = b.key < keys.size() && keys[b.key].time <= t ? b.key : 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    bool sameKey = i == b.key;  // a sprite key carries no numbers: its index tells it apart
    b.key = i;
    const AnimKey& k = keys[i];
    float v[4] = {k.value[0], k.value[1], k.value[2], k.value[3]};
    // Before the first key and after the last, that key's value holds. Otherwise the next key lies
    // later than t, so the divisor is above zero: between 0.2 and 1.0, a t of 0.6 gives a fraction
    // of 0.5, which the ease then shapes.
    if (i + 1 < keys.size() && t > k.time) {
        const AnimKey& n = keys[i + 1];
        float e = Evaluate(k.ease, (t - k.time) / (n.time - k.time));
        for (int c = 0; c < 4; ++c) v[c] = k.value[c] + (n.value[c] - k.value[c]) * e;
    }
    bool same = b.applied && sameKey && std::equal(v, v + 4, b.last);
    // Colours and sprites cost a component lookup to re-assert; transforms and the active
    // flag are cheap, and are re-asserted as ever (other code may have moved them).
    bool visual = track.property == TrackProperty::Alpha || track.property == TrackProperty::Color ||
                  track.property == TrackProperty::Sprite;
    if (same && visual) return;
    std::copy(v, v + 4, b.last);
    b.applied = true;
    Transform& tr = o->transform();
    switch (track.property) {
        case TrackProperty::Position: tr.SetLocalPosition({v[0], v[1], v[2]}); return;
        case TrackProperty::Scale: tr.SetLocalScale({v[0], v[1], v[2]}); return;
        case TrackProperty::Rotation: tr.SetLocalRotation(v[0]); return;
        case TrackProperty::Active:
            // Steps: the key in force, not a blend.
            if (o->ActiveSelf() != (k.value[0] != 0)) o->SetActive(k.value[0] != 0);
            return;
        default: break;
    }
    // The component may have been removed since it was found, so its presence on the object is
    // checked before it is used.
    if (!b.binding || !b.visual || !HasComponentPointer(*o, b.visual)) return;
    switch (track.property) {
        case TrackProperty::Alpha:
            // Only alpha is animated; the other channels are read back from the component, keeping
            // colours set elsewhere.
            b.binding->setColor(*b.visual, b.binding->getColor(*b.visual).WithAlpha(v[0]));
            return;
        case TrackProperty::Color: b.binding->setColor(*b.visual, {v[0], v[1], v[2], v[3]}); return;
        case TrackProperty::Sprite: b.binding->setSprite(*b.visual, k.sprite); return;
        default: return;
    }
}

}  // namespace engine
