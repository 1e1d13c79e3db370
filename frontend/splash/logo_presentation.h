#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// The logo's moment on screen: the game scene is prepared meanwhile, and once it is over
/// the splash moves on (`LoadNextScene`).
class LogoPresentation : public engine::Component {
public:
    float presentationSeconds = 0.5f;
    void OnStart() override;

private:
    engine::Routine Present();
};

}  // namespace moonhop
