#include "engine/ui/device_screen.h"

#include "engine/render/display.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
// The one screen of the process: installed by the app (or a test), read by layout code.
std::function<ScreenMetrics()>& Provider() {
    static std::function<ScreenMetrics()> provider;
    return provider;
}
}  // namespace

ScreenMetrics DeviceScreen::Metrics() {
    auto& provider = Provider();
    ScreenMetrics m;
    if (provider) {
        m = provider();
    } else if (RenderSystem* render = RenderSystem::Current()) {
        // No provider: the frame being drawn is the screen (desktop windows have no insets).
        m.pixels = render->ScreenPixels();
        m.dpi = static_cast<float>(render->GetDisplay().Dpi());
    }
    if (m.pixels.x < 1 || m.pixels.y < 1) m.pixels = {1, 1};  // a minimised window
    if (m.dpi <= 0) m.dpi = REFERENCE_DPI;
    return m;
}

void DeviceScreen::Install(std::function<ScreenMetrics()> provider) { Provider() = std::move(provider); }

void DeviceScreen::Set(const ScreenMetrics& metrics) {
    Install([metrics] { return metrics; });
}

}  // namespace engine
