#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

struct VisualBinding;
class AnimatorSystem;

/// Plays an AnimatorController on its object: one layer, states changed by triggers or at
/// a clip's end, clip tracks on the object and its named children, and named clip events
/// that call operations the object's components register. Advanced in the engine's
/// animator phase (after frame updates and tweens), by game time unless SetUpdateUnscaled.
/// Transitions are instant. Without a (valid) controller it does nothing.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> c) { SetController(std::move(c)); }
    ~Animator() override;

    /// Starts the controller's default state; null stops the animator.
    void SetController(std::shared_ptr<const AnimatorController> c);
    /// Loads a controller from JSON (a bad one is reported naming `source`); false on error.
    bool LoadController(const nlohmann::json& json, std::string_view source);
    const AnimatorController* Controller() const { return controller.get(); }

    /// A trigger stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    /// Jumps to a state at once, at a normalized time.
    void Play(std::string_view state, float normalizedTime = 0);
    /// The current state's name; empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    /// Time in the current state over its clip's length: past 1 once a clip has played
    /// through, and growing on with every loop.
    float NormalizedTime() const;

    float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s; }
    /// True: real time, so it plays on while the game's time scale is 0 (screens, overlays).
    void SetUpdateUnscaled(bool unscaled) { unscaledTime = unscaled; }
    bool UpdatesUnscaled() const { return unscaledTime; }

    /// `operation` runs each time a clip passes an event of this name. With a `caller`, the
    /// operation is skipped once that component is destroyed.
    void RegisterEvent(std::string name, std::function<void()> operation, Component* caller = nullptr);

    /// Poses the object only while its place lies within `margin` world units of the main
    /// camera's view: a looping look that nobody sees (the coins above and below the screen)
    /// costs nothing. Time, events and transitions run on all the same, so the pose it takes
    /// on coming into sight is the one it would have had. Only for tracks that move nothing
    /// but looks: a culled pose must not be one the physics or the game reads.
    void CullOutOfSight(float margin) { cullMargin = margin; }

    /// Advances by `seconds` of the animator's clock (the engine calls it once per frame).
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Handler {
        std::string name;
        std::function<void()> operation;
        Ref<Component> owner;
        bool hasOwner = false;
    };
    struct Binding {
        Ref<GameObject> object;
        Component* visual = nullptr;
        const VisualBinding* binding = nullptr;
        bool resolved = false;  // children made after the animator are looked up again
        // What the track last sampled: a track resting on a key (most of them, most of the
        // time) samples the same value frame after frame and need not apply it again.
        size_t key = 0;
        float last[4] = {};
        bool applied = false;
    };

    void Enter(int state, float normalizedTime);
    bool TakeTransition(bool exitOnly);
    void Sample(bool report);
    void FireEvents(double from, double to);
    void Fire(const std::string& name);
    void BindTracks();
    void Resolve(const AnimTrack& track, Binding& binding, bool report);
    void ApplyTrack(const AnimTrack& track, Binding& binding, float time);
    float StateSpeed() const;
    bool InSight() const;
    int Parameter(std::string_view name, AnimParameter::Type type) const;
    const AnimClip* Clip() const;

    std::shared_ptr<const AnimatorController> controller;
    std::vector<float> values;      // float parameters (and 1/0 for triggers)
    std::vector<Binding> bindings;  // one per track of the current clip
    std::vector<std::unique_ptr<Handler>> handlers;
    int state = -1;
    double time = 0;        // seconds in the current state
    double eventMark = -1;  // events after this time are still to fire; -1 on entry
    uint32_t serial = 0;    // bumps on every state change, so an event can stop the rest
    float speed = 1;
    bool unscaledTime = false;
    float cullMargin = -1;  // below 0: always posed
    // Where the object was last found, and the transform change count then: asked again
    // only once it or a parent has moved since.
    mutable Vec2 place;
    mutable uint64_t placeStamp = 0;
    mutable bool placeKnown = false;
    AnimatorSystem* system = nullptr;
    int systemSlot = -1;
};

}  // namespace engine
