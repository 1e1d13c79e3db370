#pragma once
#include <functional>

#include "engine/core/math.h"

namespace engine {

/// Pixels the device keeps for itself at each edge (notch, rounded corners, gesture bar).
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// The density a screen is taken to have when nothing reports one: a phone's, so the
/// reference 1080x1920 shape gets the phone's rules (at the old 160 it measured as a tablet).
inline constexpr int REFERENCE_DPI = 420;

/// What layout code needs to know of the device screen.
struct ScreenMetrics {
    Vec2 pixels{1080, 1920};
    float dpi = REFERENCE_DPI;
    SafeAreaInsets safeArea;
    /// The safe area as a rectangle in pixels, origin bottom-left, y up.
    Rect SafeRect() const {
        return {safeArea.left, safeArea.bottom, pixels.x - safeArea.left - safeArea.right,
                pixels.y - safeArea.top - safeArea.bottom};
    }
};

/// The screen the UI lays itself out for, read afresh on every call (a window may be
/// resized). An installed provider wins (tests, a device with insets); otherwise the
/// current render system's frame; with neither, the reference 1080x1920 at REFERENCE_DPI.
class DeviceScreen {
public:
    static ScreenMetrics Metrics();
    static Vec2 Pixels() { return Metrics().pixels; }
    static float Dpi() { return Metrics().dpi; }
    static void Install(std::function<ScreenMetrics()> provider);
    /// A fixed screen (tests, tools); same as installing a provider returning `metrics`.
    static void Set(const ScreenMetrics& metrics);
    static void Reset() { Install(nullptr); }
};

}  // namespace engine
