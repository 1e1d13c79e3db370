#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
class GameObject;
void DontDestroyOnLoad(GameObject* object);

/// A loaded scene: the roots of its object trees.
class Scene {
public:
    Scene(int index, std::string sceneName) : buildIndex(index), name(std::move(sceneName)) {}
    int BuildIndex() const { return buildIndex; }
    const std::string& Name() const { return name; }
    const std::vector<GameObject*>& Roots() const { return roots; }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject*);
    int buildIndex;
    std::string name;
    std::vector<GameObject*> roots;
    // A scene built in the background: its components wait here, in the order added, for
    // the activation.
    bool waiting = false;
    std::vector<std::pair<ObjectId, Component*>> held;
};

/// A scene loading in the background; it activates once `allowSceneActivation` is set.
/// While it waits, its objects are already built but none of its components has been
/// created, enabled or started: the activation runs them exactly as a direct load would.
class SceneLoad {
public:
    /// 0.9 once built and waiting for activation; 1 when active.
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    /// The scene built and waiting for its activation; null before it is built and after.
    const Scene* Prepared() const { return prepared.get(); }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int buildIndex = 0;
    float progress = 0;
    bool done = false;
    std::unique_ptr<Scene> prepared;  // built, not yet active
};

/// Scenes by build index, each a function that builds its objects.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    SceneManager();
    ~SceneManager();

    void Register(int buildIndex, std::string name, Builder build);
    Scene& ActiveScene() { return *active; }
    /// Objects marked to survive scene loads live here.
    Scene& Persistent() { return *persistent; }
    /// Replaces the active scene at the start of the next frame.
    void LoadScene(int buildIndex);
    /// Loads in the background: the next frame builds the scene's objects (progress 0.9),
    /// then activation waits for permission.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    /// Advances pending loads; the engine calls it at the start of every frame.
    void Tick();
    /// Every loaded scene, the persistent one included.
    template <class F>
    void ForEachScene(F&& f) {
        f(*persistent);
        f(*active);
    }
    /// Destroys every object of every scene at once (engine shutdown).
    void UnloadAll();

private:
    void Prepare(SceneLoad& load);
    void Activate(SceneLoad& load);
    struct Entry {
        std::string name;
        Builder build;
    };
    std::vector<Entry> builders;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::vector<std::shared_ptr<SceneLoad>> loads;
};

}  // namespace engine
