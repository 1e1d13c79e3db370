#pragma once
#include "engine/core/component.h"
#include "engine/ui/device_screen.h"

namespace moonhop {

/// Keeps its element stretched over the canvas minus the device's safe-area insets and the
/// bottom banner ad while one is up, so edge-bound controls (counters, the pause button, a
/// screen's bottom row) stay clear of notches, rounded corners and the banner on every screen
/// shape. It re-reads both each frame: rotation, a window resize or a banner coming changes them.
class SafeAreaFitter : public engine::Component {
public:
    void OnCreate() override { Fit(); }
    void OnUpdate() override { Fit(); }
    void Fit();

private:
    engine::SafeAreaInsets applied{-1, -1, -1, -1};
};

}  // namespace moonhop
