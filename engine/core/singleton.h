#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

/// A service reached through a static Instance(). The first instance wins and (unless
/// `SurvivesSceneLoads` is false) lives on across scene loads; a later duplicate destroys
/// its own object.
template <class T, bool SurvivesSceneLoads = true>
class Singleton : public Component {
public:
    static T* Instance() { return instance; }

    void OnCreate() override {
        if (instance && instance != this) {
            duplicate = true;
            Destroy(&Object());
            return;
        }
        instance = static_cast<T*>(this);
        if constexpr (SurvivesSceneLoads) DontDestroyOnLoad(&Object());
        OnSingletonCreate();
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
        if (!duplicate) OnSingletonDestroy();
    }

protected:
    /// OnCreate of the surviving instance only.
    virtual void OnSingletonCreate() {}
    virtual void OnSingletonDestroy() {}
    bool IsDuplicate() const { return duplicate; }

private:
    static inline T* instance = nullptr;
    bool duplicate = false;
};

}  // namespace engine
