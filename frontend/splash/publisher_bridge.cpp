/*
 * Makes the SDK objects once and ties the bridge's start to the splash's end signal.
 */
#include "frontend/splash/publisher_bridge.h"

#include "engine/core/object.h"
#include "frontend/splash/splash_scene.h"
#include "services/sdk/sdk_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {

SDKManager_Zarvo& CreatePublisherBridge() {
    if (auto* kept = SDKManager_Zarvo::Instance()) return *kept;  // from the splash
    auto& bridge = engine::GameObject::Create("SDKManager_Zarvo").AddComponent<SDKManager_Zarvo>();
    engine::GameObject::Create("SDKManager").AddComponent<SDKManager>();
    // The handler looks the bridge up when the signal is raised instead of holding a reference, so
    // a bridge that is gone by then is skipped.
    auto id = SplashScene::OnSplashEnded.Subscribe([] {
        if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->WillInitialize();
    });
    bridge.leaveSplashSignal = [id] { SplashScene::OnSplashEnded.Unsubscribe(id); };
    return bridge;
}

}  // namespace moonhop
