#pragma once
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

/// An analytics event, when the publisher bridge exists.
inline void SendEvent(EventType_Zarvo type) {
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->SendEvent(type);
}

/// Holds every UI control still (or frees them again), when the publisher bridge exists.
inline void BlockUserInput(bool isBlocked) {
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->BlockUserInput(isBlocked);
}

}  // namespace moonhop
