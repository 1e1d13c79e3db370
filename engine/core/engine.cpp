/*
 * Runs the frame loop and owns the life of objects and components. Frame advances the clocks, then
 * works through events, messages, physics, starts, updates, rendering and destruction in a fixed
 * order. A component enters through ComponentAttached, goes live in SetLive, waits in pendingStart
 * for OnStart and only then joins the lists that CallList walks. MarkForDestroy queues and Sweep
 * deletes, so marking an object inside a callback does not free it under its caller.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/trace.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// These values index LIST_CALLBACK, Engine::lists and Component::listSlot, so order and count must
// change in all of them together.
enum { LIST_FIXED, LIST_UPDATE, LIST_LATE, LIST_PAUSE, LIST_COUNT };
constexpr uint32_t LIST_CALLBACK[LIST_COUNT] = {CB_FIXED_STEP, CB_UPDATE, CB_LATE_UPDATE, CB_APP_PAUSE};
}  // namespace

// Engines nest: each remembers the one it replaced and its destructor puts that back, so destroy
// them in reverse order of creation.
Engine::Engine() : previous(g_current) { g_current = this; }

Engine::~Engine() {
    scenes.UnloadAll();
    Sweep();
    g_current = previous;
}

Engine& Engine::Current() {
    MH_ASSERT(g_current != nullptr);
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// ---- the frame ----

void Engine::Frame(double realSeconds) {
    auto& rc = routines.MutableClock();
    clock.frameCount++;
    clock.unscaledDeltaTime = static_cast<float>(realSeconds);
    clock.realTime += realSeconds;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a frame of 0.4
    // real seconds adds 0.05 to game time.
    clock.deltaTime = static_cast<float>(std::min<double>(realSeconds, clock.maximumDeltaTime)) * clock.timeScale;
    clock.time += clock.deltaTime;
    rc.frame = clock.frameCount;
    rc.gameTime = clock.time;
    rc.realTime = clock.realTime;
    trace::SetClock(clock.frameCount, clock.time, clock.realTime);

    // Sampled before Tick and the event hooks, since BroadcastAppPause may flip the flag while
    // they run.
    const bool wasInBackground = appInBackground;
    scenes.Tick();
    RunHooks(Phase::Events);
    // Away from the foreground no game time passes, however long the app stays there or
    // whichever way it went (a frame spans the move either way): nothing falls, dies or ends
    // unseen, and the way back does not arrive with the absence as one long frame.
    if (wasInBackground || appInBackground) HoldGameClock();
    messages.Deliver(clock.realTime);
    RunFixedSteps();
    // Starts follow the physics steps, so a component started now gets OnUpdate in this frame but
    // its first OnFixedStep in a later one.
    RunStarts();
    CallList(LIST_UPDATE, &Component::OnUpdate);
    routines.ResumeFrame();
    RunHooks(Phase::Tweens);
    RunHooks(Phase::Animators);
    CallList(LIST_LATE, &Component::OnLateUpdate);
    RunHooks(Phase::Render);
    rc.endOfFrame++;
    routines.ResumeEndOfFrame();
    RunHooks(Phase::EndOfFrame);

    if (clock.timeScale != tracedScale || clock.fixedDeltaTime != tracedStep) {
        tracedScale = clock.timeScale;
        tracedStep = clock.fixedDeltaTime;
        trace::Emit("timescale", {{"scale", tracedScale}, {"step", tracedStep}});
    }

    // A due entry is overwritten by the last one, so i stays put and the moved entry is tested
    // next.
    for (size_t i = 0; i < delayed.size();) {
        if (clock.time >= delayed[i].at) {
            MarkForDestroy(delayed[i].target.Get());
            delayed[i] = delayed.back();
            delayed.pop_back();
        } else {
            ++i;
        }
    }
    Sweep();
}

void Engine::HoldGameClock() {
    // Frame has already advanced the clock, so the same delta is taken back: 10.02 with a delta of
    // 0.02 returns to 10.00.
    clock.time -= clock.deltaTime;
    clock.deltaTime = 0;
    routines.MutableClock().gameTime = clock.time;
    trace::SetClock(clock.frameCount, clock.time, clock.realTime);
}

void Engine::RunFixedSteps() {
    // Leftover time carries over: from an empty accumulator, a delta of 0.05 with a step of 0.02
    // runs two steps and keeps 0.01.
    clock.accumulator += clock.deltaTime;
    int steps = 0;
    while (clock.accumulator >= clock.fixedDeltaTime && steps < clock.maxStepsPerFrame) {
        clock.accumulator -= clock.fixedDeltaTime;
        clock.fixedTime += clock.fixedDeltaTime;
        clock.stepCount++;
        routines.MutableClock().step = clock.stepCount;
        clock.inFixedStep = true;
        CallList(LIST_FIXED, &Component::OnFixedStep);
        RunHooks(Phase::PhysicsStep);
        routines.ResumePhysicsStep();
        clock.inFixedStep = false;
        ++steps;
    }
    // Past the bound the backlog is dropped: a slow frame must not snowball.
    if (steps == clock.maxStepsPerFrame) clock.accumulator = std::min<double>(clock.accumulator, clock.fixedDeltaTime);
}

void Engine::RunStarts() {
    // Components created by a start are started in the same pass, before their first update.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i];
        if (!c) continue;
        pendingStart[i] = nullptr;
        c->pendingStartSlot = -1;
        if (!c->isLive || c->started) continue;
        // Set before OnStart, so a component switched off and on inside it rejoins its lists
        // through SetLive instead of queuing a second start.
        c->started = true;
        c->OnStart();
        if (c->isLive) {
            for (int list = 0; list < LIST_COUNT; ++list) {
                if (c->callbacks & LIST_CALLBACK[list]) AddToList(list, c);
            }
        }
    }
    pendingStart.clear();
}

void Engine::CallList(int list, void (Component::*method)()) {
    auto& entries = lists[list];
    // Counted once, so components added by a callback wait for the next pass; indexing keeps
    // working if the list grows.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = entries[i]) (c->*method)();
    }
    if (!listDirty[list]) return;
    // Closes the gaps left by RemoveFromList and rewrites the slots: with entries 0 and 2 alive,
    // entry 2 moves to slot 1.
    size_t out = 0;
    for (Component* c : entries) {
        if (!c) continue;
        c->listSlot[list] = static_cast<int>(out);
        entries[out++] = c;
    }
    entries.resize(out);
    listDirty[list] = false;
}

void Engine::BroadcastAppPause(bool paused) {
    appInBackground = paused;
    auto& entries = lists[LIST_PAUSE];
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (Component* c = entries[i]) c->OnAppPause(paused);
    }
}

void Engine::AddToList(int list, Component* c) {
    if (c->listSlot[list] >= 0) return;
    c->listSlot[list] = static_cast<int>(lists[list].size());
    lists[list].push_back(c);
}

void Engine::RemoveFromList(int list, Component* c) {
    int slot = c->listSlot[list];
    if (slot < 0) return;
    // Nulled, not erased: CallList may be walking this list, and other components' stored slots
    // must stay correct.
    lists[list][static_cast<size_t>(slot)] = nullptr;
    c->listSlot[list] = -1;
    listDirty[list] = true;
}

// ---- hooks ----

int Engine::AddHook(Phase phase, std::function<void()> work) {
    int id = nextHookId++;
    hooks[static_cast<int>(phase)].push_back({id, std::move(work)});
    return id;
}

void Engine::RemoveHook(int id) {
    for (auto& list : hooks) {
        std::erase_if(list, [id](const Hook& h) { return h.id == id; });
    }
}

void Engine::RunHooks(Phase phase) {
    auto& list = hooks[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size(); ++i) list[i].work();
}

// ---- objects and components ----

ObjectId Engine::Register(GameObject* object) {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    ++liveObjects;
    return {index, slots[index].generation};
}

GameObject* Engine::Resolve(ObjectId id) const {
    // A stale id misses because FreeObject raised the generation: once slot 5 is freed, {5, 1} no
    // longer matches its generation 2.
    if (id.generation == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

void Engine::ComponentAttached(Component* c) {
    if (Building()) {
        pendingCreate.push_back(c);
        return;
    }
    if (Scene* scene = c->owner->GetScene(); scene && scene->waiting) {
        scene->held.emplace_back(c->owner->Id(), c);
        return;
    }
    c->created = true;
    c->OnCreate();
    if (!c->destroyed && c->enabled && !c->isLive && c->owner->ActiveInHierarchy()) SetLive(c, true, false);
}

void Engine::EndBuild() {
    MH_ASSERT(buildDepth > 0);
    // Only the outermost end creates components. The queue is swapped out first because OnCreate
    // may attach more or begin another build.
    if (--buildDepth > 0) return;
    std::vector<Component*> created;
    created.swap(pendingCreate);
    CreateHeld(std::move(created));
}

std::vector<Component*> Engine::EndBuildHeld() {
    MH_ASSERT(buildDepth == 1);
    --buildDepth;
    std::vector<Component*> held;
    held.swap(pendingCreate);
    return held;
}

// Two passes let the whole batch receive OnCreate before this function enables any of it; an
// OnCreate may change the conditions tested in the second.
void Engine::CreateHeld(std::vector<Component*> created) {
    for (Component* c : created) {
        c->created = true;
        c->OnCreate();
    }
    for (Component* c : created) {
        if (!c->destroyed && c->enabled && !c->isLive && c->owner->ActiveInHierarchy()) SetLive(c, true, false);
    }
}

void Engine::SetLive(Component* c, bool live, bool stopRoutines) {
    if (live) {
        c->isLive = true;
        c->OnEnable();
        if (!c->isLive) return;  // switched off again inside OnEnable
        if (!c->started) {
            if (c->pendingStartSlot < 0) {
                c->pendingStartSlot = static_cast<int>(pendingStart.size());
                pendingStart.push_back(c);
            }
        } else {
            for (int list = 0; list < LIST_COUNT; ++list) {
                if (c->callbacks & LIST_CALLBACK[list]) AddToList(list, c);
            }
        }
        return;
    }
    if (!c->isLive) return;
    // Cleared first, so a nested call to switch the same component off returns at once and
    // OnDisable runs only once.
    c->isLive = false;
    for (int list = 0; list < LIST_COUNT; ++list) RemoveFromList(list, c);
    if (c->pendingStartSlot >= 0) {
        pendingStart[static_cast<size_t>(c->pendingStartSlot)] = nullptr;
        c->pendingStartSlot = -1;
    }
    if (stopRoutines) routines.StopAll(c);
    c->OnDisable();
}

void Engine::MarkForDestroy(GameObject* object) {
    if (!object || object->destroyed) return;
    object->destroyed = true;
    toDestroy.push_back(object->id);
}

void Engine::MarkForDestroy(Component* component) {
    if (!component || component->destroyed) return;
    // Unlike an object, a component is not flagged here, so it can be queued twice;
    // HasComponentPointer drops the second entry in Sweep.
    componentsToDestroy.push_back({component->owner->id, component});
}

void Engine::DestroyAfter(GameObject* object, float seconds) {
    if (seconds <= 0) {
        MarkForDestroy(object);
        return;
    }
    // The deadline is in game time, so a time scale of 0 postpones it; the Ref lets the target go
    // earlier.
    delayed.push_back({Ref<GameObject>(object), clock.time + seconds});
}

void Engine::DestroyImmediately(GameObject* object) {
    if (!object || !Resolve(object->id)) return;
    object->destroyed = true;
    DestroyTree(object);
}

void Engine::Sweep() {
    // Repeats because OnDisable and OnDestroy may mark more; swapping each queue into a local
    // vector keeps those additions out of the running loop.
    while (!toDestroy.empty() || !componentsToDestroy.empty()) {
        std::vector<std::pair<ObjectId, Component*>> components;
        components.swap(componentsToDestroy);
        for (const auto& pending : components) {
            Component* c = pending.second;
            GameObject* owner = Resolve(pending.first);
            if (!owner || !HasComponentPointer(*owner, c)) continue;
            SetLive(c, false, true);
            routines.StopAll(c);
            c->destroyed = true;
            c->OnDestroy();
            auto& list = owner->components;
            std::erase_if(list, [gone = c](const std::unique_ptr<Component>& p) { return p.get() == gone; });
        }
        std::vector<ObjectId> objects;
        objects.swap(toDestroy);
        for (ObjectId id : objects) {
            // A parent swept earlier in this pass has already freed its children.
            if (GameObject* o = Resolve(id)) DestroyTree(o);
        }
    }
}

void Engine::DestroyTree(GameObject* object) {
    object->destroyed = true;
    // Every component is disabled before any gets OnDestroy here, and one that never had OnCreate
    // gets no OnDestroy.
    for (auto& c : object->components) {
        if (c->isLive) SetLive(c.get(), false, true);
        routines.StopAll(c.get());
    }
    for (auto& c : object->components) {
        if (c->destroyed) continue;
        c->destroyed = true;
        if (c->created) c->OnDestroy();
    }
    // A copy, because each child detaches from this object while the loop runs.
    auto children = object->children;
    for (GameObject* child : children) DestroyTree(child);
    object->DetachFromParent();
    FreeObject(object);
}

void Engine::FreeObject(GameObject* object) {
    Slot& slot = slots[object->id.index];
    slot.object = nullptr;
    // Skips 0 on wrap-around, since that generation marks an id without an object.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(object->id.index);
    --liveObjects;
    delete object;
}

}  // namespace engine
