#pragma once
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

/// A layer's per-engine state, created on first use and owned by the engine's hook for
/// `T::PHASE`, so it lives exactly as long as its engine (a test's or the app's) and game
/// code needs no setup call. T derives from EngineService<T> and has `void Run()`.
template <class T>
class EngineService {
public:
    explicit EngineService(Engine& e) : owner(e) {}
    ~EngineService() {
        std::erase_if(Registry(), [this](auto& p) { return p.second == this; });
    }
    EngineService(const EngineService&) = delete;
    EngineService& operator=(const EngineService&) = delete;

    /// The service of `engine`, made and hooked into the frame the first time it is asked for.
    static T& Of(Engine& engine) {
        for (auto& [e, service] : Registry()) {
            if (e == &engine) return *static_cast<T*>(service);
        }
        auto made = std::make_shared<T>(engine);
        Registry().emplace_back(&engine, made.get());
        // The hook owns the service: the engine drops its hooks when it goes away.
        engine.AddHook(T::PHASE, [made] { made->Run(); });
        return *made;
    }
    /// The current engine's service, or null when no engine exists.
    static T* Current() { return Engine::HasCurrent() ? &Of(Engine::Current()) : nullptr; }

    Engine& OwnerEngine() const { return owner; }

private:
    static std::vector<std::pair<Engine*, EngineService*>>& Registry() {
        static std::vector<std::pair<Engine*, EngineService*>> services;
        return services;
    }
    Engine& owner;
};

}  // namespace engine
