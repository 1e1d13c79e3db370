#include "services/device/cross_platform_manager.h"

#include "engine/core/object.h"
#include "engine/net/reachability.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

void CrossPlatformManager::OnStart() {
    // Held until start-up has decided where the progress comes from.
    if (engine::Reachability::IsReachable()) {
        if (auto* panel = blockingPanel.Get()) panel->SetActive(true);
    }
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->Initialize();
}

void CrossPlatformManager::OpenSavedGame(bool isReading) {
    if (!isReading) return;
    if (auto* sdk = SDKManager_Zarvo::Instance()) {
        sdk->LoadLocalProgress();
        sdk->BlockUserInput(false);
    }
}

}  // namespace moonhop
