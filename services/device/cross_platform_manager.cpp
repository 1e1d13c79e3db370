#include "services/device/cross_platform_manager.h"

#include "progression/server_time/server_timer.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

void CrossPlatformManager::OnStart() {
    // Asked before the start-up load, so the daily reward it opens mostly finds the time there.
    StartRoutine(ServerTimer::UpdateServerTime());
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->Initialize();
}

}  // namespace moonhop
