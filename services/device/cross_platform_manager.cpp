#include "services/device/cross_platform_manager.h"

#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

void CrossPlatformManager::OnStart() {
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->Initialize();
}

}  // namespace moonhop
