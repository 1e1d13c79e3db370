#pragma once
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

// Small helpers shared by the game manager's source files.

/// Shows or hides a scene object the game manager refers to; a missing one is skipped (scene
/// tests build only what they need).
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}

/// An analytics event, when the publisher bridge exists.
inline void SendEvent(EventType_Zarvo type) {
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->SendEvent(type);
}

/// Holds every UI control still (or frees them again), when the publisher bridge exists.
inline void BlockUserInput(bool isBlocked) {
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->BlockUserInput(isBlocked);
}

}  // namespace moonhop
