#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
bool HasComponentPointer(const GameObject& object, const Component* component);

/// What a physics contact tells both objects, delivered after the step.
struct Contact {
    Collider* other = nullptr;  // the other object's collider
    GameObject* otherObject = nullptr;
    Vec2 point;             // first contact point (world units)
    bool hasPoint = false;  // sensors carry no contact points
    Vec2 normal;            // from this object towards the other
    Vec2 relativeVelocity;
};

/// Which lifecycle calls a component type overrides, so the engine only calls those.
enum ComponentCallback : uint32_t {
    CB_FIXED_STEP = 1u << 0,
    CB_UPDATE = 1u << 1,
    CB_LATE_UPDATE = 1u << 2,
    CB_APP_PAUSE = 1u << 3,
};

/// Behaviour attached to an object. The engine calls, in order: OnCreate (when added),
/// OnEnable (each time it becomes active), OnStart (once, before its first update),
/// OnFixedStep (every physics step), OnUpdate, OnLateUpdate, OnDisable, OnDestroy;
/// plus contacts and app pause/resume.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *owner; }
    Transform& transform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return isLive; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnAppPause(bool /*paused*/) {}

    /// Runs the routine at once up to its first wait; it stops with this component's object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    friend bool HasComponentPointer(const GameObject&, const Component*);

    GameObject* owner = nullptr;
    uint32_t callbacks = 0;
    bool enabled = true;
    bool created = false;
    bool isLive = false;  // between OnEnable and OnDisable
    bool started = false;
    bool destroyed = false;
    int listSlot[4] = {-1, -1, -1, -1};  // index in each engine callback list, -1 when absent
    int pendingStartSlot = -1;
    uint32_t routineCount = 0;
};

/// The callbacks T overrides, found at compile time by comparing member pointer types.
template <class T>
constexpr uint32_t ComponentCallbacksOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), decltype(&Component::OnFixedStep)>) mask |= CB_FIXED_STEP;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), decltype(&Component::OnUpdate)>) mask |= CB_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), decltype(&Component::OnLateUpdate)>)
        mask |= CB_LATE_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::OnAppPause), decltype(&Component::OnAppPause)>) mask |= CB_APP_PAUSE;
    return mask;
}

}  // namespace engine
