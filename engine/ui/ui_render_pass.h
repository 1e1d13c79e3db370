#pragma once

namespace engine {

/// Makes sure the live canvases are drawn in the current render system's screen passes,
/// after every world camera. Canvases call it when they are enabled; without a render
/// system (tests, tools) it does nothing.
void EnsureUiRenderPass();

/// The screen-pass order of the UI: after world-space screen effects, before debug overlays.
constexpr int UI_SCREEN_PASS_ORDER = 1000;

}  // namespace engine
