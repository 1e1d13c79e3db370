/*
 * Keeps scene builders by index and replaces the active scene when a queued load activates.
 * Requests put a SceneLoad in the queue and Tick does the work, so the current scene stays until
 * Tick reaches the load. A background load is built by Prepare into a scene of its own, whose
 * components are held for Activate; a direct load skips Prepare and is built inside Activate.
 * Loads leave the persistent scene alone; UnloadAll empties it too.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

// Both scenes exist before any load, so ActiveScene() and Persistent() have something to return.
// Register refuses negative indices, so -1 cannot clash with a registered scene.
SceneManager::SceneManager()
    : persistent(std::make_unique<Scene>(-1, "DontDestroyOnLoad")), active(std::make_unique<Scene>(-1, "Untitled")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
    if (buildIndex < 0) return;
    // Indices may come in any order: index 3 on an empty list grows it to 4 entries, and 0 to 2
    // keep an empty build, which LoadSceneAsync rejects.
    if (static_cast<size_t>(buildIndex) >= builders.size()) builders.resize(static_cast<size_t>(buildIndex) + 1);
    builders[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(build)};
}

void SceneManager::LoadScene(int buildIndex) {
    auto load = LoadSceneAsync(buildIndex);
    if (!load) return;
    // Starting at 0.9 makes Tick pass over Prepare, so prepared stays null and Activate runs the
    // builder itself.
    load->allowSceneActivation = true;
    load->progress = 0.9f;  // nothing to wait for: activate at the next frame
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= builders.size() ||
        !builders[static_cast<size_t>(buildIndex)].build) {
        log::Error("no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->buildIndex = buildIndex;
    load->allowSceneActivation = false;
    loads.push_back(load);
    return load;
}

void SceneManager::Tick() {
    // A background load builds in one frame; activation waits for leave.
    for (size_t i = 0; i < loads.size();) {
        auto& load = loads[i];
        if (load->progress < 0.9f) {
            Prepare(*load);
            load->progress = 0.9f;
            ++i;
        } else if (load->allowSceneActivation) {
            // This copy keeps the load alive once the erase has dropped the queue's own. The index
            // stays put because the next load moves into the slot; of several ready loads, the
            // last in the queue ends up active.
            auto finished = load;
            loads.erase(loads.begin() + static_cast<long>(i));
            Activate(*finished);
            finished->progress = 1.0f;
            finished->done = true;
        } else {
            ++i;
        }
    }
}

void SceneManager::Prepare(SceneLoad& load) {
    Engine& engine = Engine::Current();
    const Entry& entry = builders[static_cast<size_t>(load.buildIndex)];
    load.prepared = std::make_unique<Scene>(load.buildIndex, entry.name);
    // The builder sees the scene as it will at activation: it is the active one while it
    // runs, so its objects go there and searches find them.
    std::swap(active, load.prepared);
    engine.BeginBuild();
    entry.build(*active);
    std::vector<Component*> built = engine.EndBuildHeld();
    std::swap(active, load.prepared);
    Scene& scene = *load.prepared;
    scene.waiting = true;
    scene.held.reserve(built.size());
    // The owner's id is kept beside the pointer so that Activate can look the object up before it
    // relies on the component.
    for (Component* c : built) scene.held.emplace_back(c->Object().Id(), c);
}

void SceneManager::Activate(SceneLoad& load) {
    Engine& engine = Engine::Current();
    // A copy, so changes to the scene's own list during destruction do not disturb the loop.
    auto roots = active->roots;
    for (auto* root : roots) engine.DestroyImmediately(root);
    if (load.prepared) {
        active = std::move(load.prepared);
        active->waiting = false;
        std::vector<Component*> created;
        created.reserve(active->held.size());
        for (auto [owner, c] : active->held) {
            // Whatever was destroyed while the scene waited is not brought to life.
            if (GameObject* object = engine.Resolve(owner); object && HasComponentPointer(*object, c))
                created.push_back(c);
        }
        active->held.clear();
        engine.CreateHeld(std::move(created));
        return;
    }
    const Entry& entry = builders[static_cast<size_t>(load.buildIndex)];
    // The new scene becomes active before its builder runs, matching what Prepare arranges by
    // swapping.
    active = std::make_unique<Scene>(load.buildIndex, entry.name);
    engine.BeginBuild();
    entry.build(*active);
    engine.EndBuild();
}

void SceneManager::UnloadAll() {
    Engine& engine = Engine::Current();
    // Taking the prepared scenes out first keeps them alive after the queue is cleared, until
    // their objects are destroyed.
    std::vector<std::unique_ptr<Scene>> waiting;
    for (auto& load : loads) {
        if (load->prepared) waiting.push_back(std::move(load->prepared));
    }
    loads.clear();
    for (auto& scene : waiting) {
        auto roots = scene->roots;
        for (auto* root : roots) engine.DestroyImmediately(root);
    }
    for (Scene* scene : {active.get(), persistent.get()}) {
        auto roots = scene->roots;
        for (auto* root : roots) engine.DestroyImmediately(root);
    }
}

}  // namespace engine
