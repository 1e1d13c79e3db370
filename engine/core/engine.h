#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/message.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class GameObject;
class Component;

/// Where an engine layer (input, physics, tweens, animators, rendering) plugs into the frame.
enum class Phase { Events, PhysicsStep, Tweens, Animators, Render, EndOfFrame, Count };

/// The frame loop and everything it owns: objects, components, routines, clocks, scenes.
/// One engine is current at a time (the app's, or a test's).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    /// Runs one frame of `realSeconds` of wall time:
    /// events -> messages -> physics steps (fixed step, physics, contacts, step routines) -> starts ->
    /// updates and frame routines -> tweens -> animators -> late updates -> render ->
    /// end-of-frame routines -> end-of-frame hooks -> destruction.
    void Frame(double realSeconds);

    /// Registers a layer's work for a phase; returns an id for RemoveHook.
    int AddHook(Phase phase, std::function<void()> work);
    void RemoveHook(int id);

    TimeState& Clock() { return clock; }
    RoutineScheduler& Routines() { return routines; }
    SceneManager& Scenes() { return scenes; }
    /// String messages to named objects, delivered after the frame's input events.
    MessageQueue& Messages() { return messages; }

    /// Every live component of the given callback kind gets `call`.
    void BroadcastAppPause(bool paused);
    /// Whether the last app pause has not been followed by a resume (the app is in the background).
    /// Game time stands still meanwhile; real time goes on.
    bool AppInBackground() const { return appInBackground; }

    size_t ObjectCount() const { return liveObjects; }

    /// Ends the run after the current frame with this exit code (the app loop reads it).
    void RequestQuit(int exitCode = 0) {
        quitRequested = true;
        quitCode = exitCode;
    }
    bool QuitRequested() const { return quitRequested; }
    int ExitCode() const { return quitCode; }

    // Internal to engine/core.
    ObjectId Register(GameObject* object);
    GameObject* Resolve(ObjectId id) const;
    void MarkForDestroy(GameObject* object);
    void MarkForDestroy(Component* component);
    void DestroyAfter(GameObject* object, float seconds);
    void ComponentAttached(Component* component);
    void SetLive(Component* component, bool live, bool stopRoutines);
    void BeginBuild() { ++buildDepth; }
    void EndBuild();
    /// Ends a build leaving its components uncreated: the caller brings them to life later,
    /// with CreateHeld (a scene prepared in the background).
    std::vector<Component*> EndBuildHeld();
    /// Creates, then enables where active, components held back from a build.
    void CreateHeld(std::vector<Component*> held);
    bool Building() const { return buildDepth > 0; }
    /// Destroys everything at once (scene unload, engine shutdown).
    void DestroyImmediately(GameObject* object);

private:
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 1;
    };
    struct Hook {
        int id;
        std::function<void()> work;
    };
    struct DelayedDestroy {
        Ref<GameObject> target;
        double at;
    };

    void RunHooks(Phase phase);
    /// Takes this frame's game time back: the frame runs, but nothing in game time moves.
    void HoldGameClock();
    void RunFixedSteps();
    void RunStarts();
    void CallList(int list, void (Component::*method)());
    void AddToList(int list, Component* c);
    void RemoveFromList(int list, Component* c);
    void Sweep();
    void DestroyTree(GameObject* object);
    void FreeObject(GameObject* object);

    TimeState clock;
    RoutineScheduler routines;
    SceneManager scenes;
    MessageQueue messages;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t liveObjects = 0;
    std::vector<Hook> hooks[static_cast<int>(Phase::Count)];
    int nextHookId = 1;
    std::vector<Component*> lists[4];  // fixed step, update, late update, app pause
    bool listDirty[4] = {};
    std::vector<Component*> pendingStart;
    std::vector<Component*> pendingCreate;
    int buildDepth = 0;
    std::vector<ObjectId> toDestroy;
    std::vector<std::pair<ObjectId, Component*>> componentsToDestroy;
    float tracedScale = 1, tracedStep = 0.02f;
    std::vector<DelayedDestroy> delayed;
    Engine* previous = nullptr;
    bool appInBackground = false;
    bool quitRequested = false;
    int quitCode = 0;
};

}  // namespace engine
