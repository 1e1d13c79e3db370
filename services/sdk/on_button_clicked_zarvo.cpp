/*
 * Forwards each click to the SDK bridge, reading `eventIdx` at click time; without a bridge, or
 * before the splash wakes it, the click sends nothing.
 */
#include "services/sdk/on_button_clicked_zarvo.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

void OnButtonClicked_Zarvo::OnStart() {
    if (auto* button = GetComponent<engine::Button>()) button->AddListener([this] { OnButtonClicked(eventIdx); });
}

void OnButtonClicked_Zarvo::OnButtonClicked(int idx) {
    if (auto* sdk = SDKManager_Zarvo::Instance(); sdk && sdk->IsZarvoBuild()) sdk->SendEvent(idx);
}

}  // namespace moonhop
