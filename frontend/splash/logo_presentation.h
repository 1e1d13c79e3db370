#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// The logo's moment on screen: the game scene is prepared meanwhile, and once it is over
/// the splash moves on (`LoadNextScene`).
class LogoPresentation : public engine::Component {
public:
    /// Counted from the player's launch, not from the window's first frame: the seconds the
    /// app took to bring its window up were already spent waiting, and a slow start should
    /// not make the whole start slower still.
    float presentationSeconds = 0.5f;
    /// The seconds from the launch to the logo's first frame (none in a headless run, whose
    /// fixed frames keep the whole presentation).
    double launchSeconds = 0;
    void OnStart() override;

private:
    engine::Routine Present();
};

}  // namespace moonhop
