#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// The logo's moment on screen: once it is over, the splash moves on (`LoadNextScene`).
/// Work that may overlap the logo (preparing the game scene) belongs beside this wait.
class LogoPresentation : public engine::Component {
public:
    float presentationSeconds = 0.5f;
    void OnStart() override;

private:
    engine::Routine Present();
};

}  // namespace moonhop
