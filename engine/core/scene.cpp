#include "engine/core/scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

SceneManager::SceneManager()
    : persistent(std::make_unique<Scene>(-1, "DontDestroyOnLoad")), active(std::make_unique<Scene>(-1, "Untitled")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
    if (buildIndex < 0) return;
    if (static_cast<size_t>(buildIndex) >= builders.size()) builders.resize(static_cast<size_t>(buildIndex) + 1);
    builders[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(build)};
}

void SceneManager::LoadScene(int buildIndex) {
    auto load = LoadSceneAsync(buildIndex);
    if (!load) return;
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
    // Building a scene is quick here, so "loading" is one frame; activation waits for leave.
    for (size_t i = 0; i < loads.size();) {
        auto& load = loads[i];
        if (load->progress < 0.9f) {
            load->progress = 0.9f;
            ++i;
        } else if (load->allowSceneActivation) {
            auto finished = load;
            loads.erase(loads.begin() + static_cast<long>(i));
            Activate(finished->buildIndex);
            finished->progress = 1.0f;
            finished->done = true;
        } else {
            ++i;
        }
    }
}

void SceneManager::Activate(int buildIndex) {
    Engine& engine = Engine::Current();
    auto roots = active->roots;
    for (auto* root : roots) engine.DestroyImmediately(root);
    const Entry& entry = builders[static_cast<size_t>(buildIndex)];
    active = std::make_unique<Scene>(buildIndex, entry.name);
    engine.BeginBuild();
    entry.build(*active);
    engine.EndBuild();
}

void SceneManager::UnloadAll() {
    Engine& engine = Engine::Current();
    loads.clear();
    for (Scene* scene : {active.get(), persistent.get()}) {
        auto roots = scene->roots;
        for (auto* root : roots) engine.DestroyImmediately(root);
    }
}

}  // namespace engine
