#pragma once

namespace moonhop {

class SDKManager_Zarvo;

/// Creates the publisher's SDK objects that live from the splash on across every scene: the
/// bridge, with its `WillInitialize` subscribed to the end of the splash, and `SDKManager`.
/// Returns the bridge: the one already live, if any.
SDKManager_Zarvo& CreatePublisherBridge();

}  // namespace moonhop
