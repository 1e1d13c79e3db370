#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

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
};

/// A scene loading in the background; it activates once `allowSceneActivation` is set.
class SceneLoad {
public:
    /// 0.9 once loaded and waiting for activation; 1 when active.
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int buildIndex = 0;
    float progress = 0;
    bool done = false;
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
    /// Loads in the background; progress reaches 0.9, then activation waits for permission.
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
    void Activate(int buildIndex);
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
