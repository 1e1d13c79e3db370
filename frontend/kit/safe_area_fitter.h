#pragma once
#include "engine/core/component.h"
#include "engine/ui/device_screen.h"

namespace moonhop {

/// Keeps its element stretched over the canvas minus the device's safe-area insets, so
/// edge-bound controls (counters, the pause button) stay clear of notches and rounded
/// corners on every screen shape. It re-reads the insets each frame: rotation or a
/// window resize changes them.
class SafeAreaFitter : public engine::Component {
public:
    void OnCreate() override { Fit(); }
    void OnUpdate() override { Fit(); }
    void Fit();

private:
    engine::SafeAreaInsets applied{-1, -1, -1, -1};
};

}  // namespace moonhop
