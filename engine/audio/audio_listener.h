#pragma once
#include "engine/core/component.h"

namespace engine {

/// The ears of the scene. Switching it off (SetEnabled(false), or deactivating its object)
/// silences every sound at once without stopping anything; switching it on brings them back.
/// A scene without any listener still sounds.
class AudioListener : public Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool counted = false;
    bool on = false;
};

}  // namespace engine
