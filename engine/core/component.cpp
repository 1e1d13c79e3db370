/*
 * Applies a component's enabled flag and forwards its routine calls to the current engine's
 * scheduler, so an engine must be current for these.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Before creation only the flag is stored; the engine reads it once OnCreate has run.
    if (!created || destroyed) return;
    bool live = enabled && owner->ActiveInHierarchy();
    if (live != isLive) Engine::Current().SetLive(this, live, false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The enabled flag is not consulted, so a disabled component on an active object can still
    // start a routine.
    if (!owner->ActiveInHierarchy() || destroyed) {
        log::Warning("a routine cannot start on the inactive object \"" + owner->Name() + "\"");
        return {};
    }
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(this); }

bool Component::IsRunning(RoutineHandle handle) const { return Engine::Current().Routines().IsRunning(handle); }

}  // namespace engine
