/*
 * Polls every frame through a chain of checks, and whichever fails simply leaves the question to
 * the next frame. Once all pass it writes one trace mark and removes itself.
 */
#include "frontend/splash/menu_ready_probe.h"

#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "frontend/autoplay/control_tap.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "services/sdk/startup_trace.h"

namespace moonhop {

namespace {
// An object counts as within itself, and null is within nothing.
bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor) {
    for (; object; object = object->Parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}
}  // namespace

void MenuReadyProbe::OnUpdate() {
    auto* sdk = SDKManager_Zarvo::Instance();
    if (!sdk || !sdk->IsSDKInitialized || !engine::EventSystem::Current()) return;
    engine::GameObject* play = engine::FindObject("PlayButton");
    if (!IsUsable(play)) return;
    auto center = ControlScreenCenter(*play);
    if (!center) return;
    engine::EventSystem::RaycastAll(*center, hits);
    // Only the front hit counts, so anything covering the button delays the mark; a hit on the
    // button's own child is accepted.
    if (hits.empty() || !IsWithin(hits.front().gameObject, *play)) return;
    TraceStartup("menu_interactive");
    Destroy(this);
}

}  // namespace moonhop
